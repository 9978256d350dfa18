# Precompiled headers (SPIDER_PCH, off unless asked for; CI's clang build
# turns it on): the standard library and the third-party headers that most
# files parse, compiled once for the libraries and once for the tests, and
# reused by every other target of the same kind (their flags match).
# Off by default, so that every other build compiles each file with only what
# it includes itself: a file that forgets an include fails there, and a
# precompiled header can never be the reason it compiles.
option(SPIDER_PCH "Precompile the standard and third-party headers most files include" OFF)

set(SPIDER_PCH_LIB_HEADERS
  <algorithm> <array> <atomic> <chrono> <cstdint> <filesystem> <fstream>
  <functional> <map> <memory> <mutex> <optional> <set> <sstream> <string>
  <string_view> <thread> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>)
set(SPIDER_PCH_TEST_HEADERS ${SPIDER_PCH_LIB_HEADERS} <gtest/gtest.h>)

# spider_pch(target LIB|TEST): the first target of a kind compiles the
# header; the later ones reuse it.
function(spider_pch target kind)
  if(NOT SPIDER_PCH)
    return()
  endif()
  get_property(_owner GLOBAL PROPERTY SPIDER_PCH_OWNER_${kind})
  if(_owner)
    target_precompile_headers(${target} REUSE_FROM ${_owner})
  else()
    target_precompile_headers(${target} PRIVATE ${SPIDER_PCH_${kind}_HEADERS})
    set_property(GLOBAL PROPERTY SPIDER_PCH_OWNER_${kind} ${target})
  endif()
endfunction()
