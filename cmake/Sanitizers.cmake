# Any report of UndefinedBehaviorSanitizer ends the program (no recovery), so
# a test or fuzz run that meets undefined behaviour fails instead of printing
# a line nobody reads. GCC leaves float-to-int overflow out of "undefined";
# it is named on its own.
set(_spider_ubsan -fsanitize=undefined -fno-sanitize-recover=undefined)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND _spider_ubsan -fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow)
endif()
if(SPIDER_SANITIZE)
  add_compile_options(-fsanitize=address ${_spider_ubsan} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(SPIDER_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address ${_spider_ubsan} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
