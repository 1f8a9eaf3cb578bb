# The browser build (the `web` preset): the same engine and app as the desktop, with the web
# platform layer, linked by emscripten into build-web/web/. Its libraries come from
# scripts/web/build_deps.sh; the content comes from a desktop build (the content tools run
# natively), packed by web/PackContent.cmake.

# The cache build_deps.sh fills; its emscripten cache is used here too, so that nothing is built
# twice and nothing is written under /usr/share.
if(DEFINED ENV{LUMIVARA_WEB_CACHE} AND NOT "$ENV{LUMIVARA_WEB_CACHE}" STREQUAL "")
  set(_web_cache_default "$ENV{LUMIVARA_WEB_CACHE}")
else()
  set(_web_cache_default "$ENV{HOME}/.cache/lumivara-web")
endif()
set(LUMIVARA_WEB_CACHE "${_web_cache_default}" CACHE PATH "Where scripts/web/build_deps.sh put the web libraries")
set(LUMIVARA_WEB_CONTENT "${PROJECT_SOURCE_DIR}/build/content" CACHE PATH
    "The built content of a desktop build, packed for the page")
set(_web_prefix "${LUMIVARA_WEB_CACHE}/prefix")
if(NOT EXISTS "${_web_prefix}/lib/pkgconfig/sdl2.pc")
  message(FATAL_ERROR "The web libraries are not in ${_web_prefix}; run scripts/web/build_deps.sh first")
endif()

# Every compile and link runs with the same emscripten cache and, from -O1 on, node's modules
# for emscripten's JavaScript optimiser.
set(_web_env ${CMAKE_COMMAND} -E env EM_CACHE=${LUMIVARA_WEB_CACHE}/em NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${_web_env})
set(CMAKE_CXX_COMPILER_LAUNCHER ${_web_env})
set(CMAKE_C_LINKER_LAUNCHER ${_web_env})
set(CMAKE_CXX_LINKER_LAUNCHER ${_web_env})

# pkg-config reads the web prefix only, never the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${_web_prefix}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${_web_prefix}")
find_package(PkgConfig REQUIRED)
foreach(_dep SDL2:sdl2 HARFBUZZ:harfbuzz FREETYPE:freetype2 FRIBIDI:fribidi SQLITE3:sqlite3
        PUGIXML:pugixml VORBISFILE:vorbisfile EBUR128:libebur128)
  string(REPLACE ":" ";" _dep "${_dep}")
  list(GET _dep 0 _var)
  list(GET _dep 1 _module)
  pkg_check_modules(${_var} REQUIRED IMPORTED_TARGET ${_module})
endforeach()
find_package(Threads REQUIRED)

# The app catches the exceptions of the standard library (number parsing, JSON); emscripten
# leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# lumivara_web_executable(TARGET SOURCES...): the page's program, written as
# build-web/web/lumivara.js + lumivara.wasm + index.html with the packed content beside them.
function(lumivara_web_executable target)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE lumivara_app)
  lumivara_warnings(${target})
  set(_out "${CMAKE_BINARY_DIR}/web")
  set(_pre "${PROJECT_SOURCE_DIR}/engine/platform/web/BrowserPage.js")
  set(_shell "${PROJECT_SOURCE_DIR}/web/shell.html")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME lumivara SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${_out}")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    # The packed content is loaded by its own loader; nothing in the link names its files.
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sENVIRONMENT=web
    "-sEXPORTED_FUNCTIONS=['_main','_lumivara_automation']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap']"
    # SDL's browser audio calls emscripten's autoResumeAudioContext and dynCall, which
    # emscripten's own SDL port would pull in (the port is not used). Named in a response file,
    # where no shell reads their leading '$'.
    "@${PROJECT_SOURCE_DIR}/engine/platform/web/sdl_helpers.rsp"
    # Emscripten 3.1.6 fails in its HTML minifier from -O2 on.
    -sMINIFY_HTML=0
    "SHELL:--pre-js ${_pre}")
  set(_depends "${_pre}" "${PROJECT_SOURCE_DIR}/engine/platform/web/sdl_helpers.rsp")
  if(EXISTS "${_shell}")
    target_link_options(${target} PRIVATE "SHELL:--shell-file ${_shell}")
    list(APPEND _depends "${_shell}")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_depends})
  # emcc names the page after the program; the server gives index.html for the folder.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E rename "${_out}/lumivara.html" "${_out}/index.html")

  if(EXISTS "${PROJECT_SOURCE_DIR}/web/PackContent.cmake")
    include("${PROJECT_SOURCE_DIR}/web/PackContent.cmake")
    lumivara_web_pack_content(${target}_content CONTENT_DIR "${LUMIVARA_WEB_CONTENT}" OUTPUT_DIR "${_out}")
    add_dependencies(${target} ${target}_content)
  else()
    message(WARNING "web/PackContent.cmake is missing: the page is built without its content")
  endif()
endfunction()

add_subdirectory(engine)
add_subdirectory(app)
