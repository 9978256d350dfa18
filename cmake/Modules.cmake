# spider_library(name dir): every .cpp under dir becomes part of spider_<name>.
# New files are picked up without editing any CMakeLists.
function(spider_library name dir)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT _srcs)
    set(_stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    # Written once: rewriting it at every configure would relink everything.
    if(NOT EXISTS ${_stub})
      file(WRITE ${_stub} "// this folder has no sources yet\n")
    endif()
    set(_srcs ${_stub})
  endif()
  add_library(spider_${name} STATIC ${_srcs})
  target_include_directories(spider_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(spider_${name} PUBLIC
    PkgConfig::SDL2 PkgConfig::SDL2_TTF PkgConfig::SDL2_IMAGE PkgConfig::SDL2_MIXER
    SQLite::SQLite3 CURL::libcurl nlohmann_json::nlohmann_json Threads::Threads ${CMAKE_DL_LIBS})
  if(TARGET PkgConfig::HARFBUZZ)
    target_link_libraries(spider_${name} PUBLIC PkgConfig::HARFBUZZ)
  endif()
  spider_warnings(spider_${name})
  spider_fuzz_coverage(spider_${name})
  spider_pch(spider_${name} LIB)
endfunction()
