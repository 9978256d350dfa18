# Any report of UndefinedBehaviorSanitizer ends the program (no recovery), so
# a test or fuzz run that meets undefined behaviour fails instead of printing
# a line nobody reads. GCC leaves float-to-int overflow out of "undefined";
# it is named on its own.
set(_spider_ubsan -fsanitize=undefined -fno-sanitize-recover=undefined)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND _spider_ubsan -fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow)
endif()
if(SPIDER_SANITIZE OR SPIDER_FUZZ)
  add_compile_options(-fsanitize=address ${_spider_ubsan} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer steers by the coverage of the code it feeds: the game's libraries
# (and each fuzz target, which says -fsanitize=fuzzer itself). The tests and
# the generators in tools/ are never fuzzed, so they go without it; they keep
# ASan and UBSan like everything else.
function(spider_fuzz_coverage target)
  if(SPIDER_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
