# `cmake --install BUILD --prefix PREFIX`: the program in bin/, its built content (fonts
# included) in share/lumivara/, where the program looks for it beside its own prefix and in the
# XDG data folders; a launcher, icons at the usual sizes and AppStream metainfo, all named by
# the app's id so that software centres tie them together.
if(EMSCRIPTEN)
  return()  # the web build ships as a page, not through an install prefix
endif()
include(GNUInstallDirs)

set(LUMIVARA_APP_ID org.lumivara.Lumivara)
set(LUMIVARA_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(LUMIVARA_ICON_SOURCE ${PROJECT_SOURCE_DIR}/content/art/app_mark.svg)
set(LUMIVARA_ICON_SIZES 16 22 24 32 48 64 128 256 512)

install(TARGETS lumivara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The content folder as the content build leaves it, without the build's own bookkeeping (its
# cache of intermediate files, manifest and stamp) and CMake's files for the folder.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lumivara
        PATTERN ".*" EXCLUDE
        PATTERN "CMakeFiles" EXCLUDE
        PATTERN "*.cmake" EXCLUDE)

# Icons: the app's mark drawn at each size by the same rsvg-convert the content build uses.
find_program(LUMIVARA_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_outputs)
foreach(size ${LUMIVARA_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/${LUMIVARA_APP_ID}.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
    COMMAND ${LUMIVARA_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${LUMIVARA_ICON_SOURCE}
    DEPENDS ${LUMIVARA_ICON_SOURCE}
    VERBATIM)
  list(APPEND icon_outputs ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(lumivara_icons ALL DEPENDS ${icon_outputs})
install(FILES ${LUMIVARA_ICON_SOURCE}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LUMIVARA_APP_ID}.svg)

install(FILES ${LUMIVARA_PACKAGING}/${LUMIVARA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${LUMIVARA_PACKAGING}/${LUMIVARA_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${LUMIVARA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${LUMIVARA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
