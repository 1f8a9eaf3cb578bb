# The sanitizer build (LUMIVARA_SANITIZE): address and undefined behaviour, and a float turned
# into an integer it does not fit (float-cast-overflow, which -fsanitize=undefined leaves out).
# Any report stops the program, so a test cannot pass over one.
if(LUMIVARA_SANITIZE)
  set(LUMIVARA_SANITIZERS address,undefined,float-cast-overflow)
  add_compile_options(-fsanitize=${LUMIVARA_SANITIZERS} -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=${LUMIVARA_SANITIZERS})
endif()
