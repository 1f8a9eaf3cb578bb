# The fuzz build (LUMIVARA_FUZZ): clang's libFuzzer with the address and undefined-behaviour
# sanitizers over the engine and the fuzz targets of tests/fuzz; nothing else is built.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "LUMIVARA_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
                    -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined,float-cast-overflow)
