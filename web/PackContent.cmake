# lumivara_web_pack_content(TARGET CONTENT_DIR dir OUTPUT_DIR dir [VORBIS_QUALITY q])
#
# Adds the target TARGET, which packs a desktop build's built content (CONTENT_DIR, normally
# build/content) into OUTPUT_DIR/lumivara.data with its loader OUTPUT_DIR/lumivara.data.js, for
# the files to appear under /content in the web program's file system (web/pack_content.sh says
# what is left out and how the recordings are made smaller). The content itself is built by the
# desktop build, whose tools run natively; the pack follows the content build's stamp.
set(LUMIVARA_WEB_PACK_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/pack_content.sh")

function(lumivara_web_pack_content target)
    cmake_parse_arguments(PACK "" "CONTENT_DIR;OUTPUT_DIR;VORBIS_QUALITY" "" ${ARGN})
    if(NOT PACK_CONTENT_DIR OR NOT PACK_OUTPUT_DIR)
        message(FATAL_ERROR "lumivara_web_pack_content: CONTENT_DIR and OUTPUT_DIR are needed")
    endif()
    if(NOT DEFINED PACK_VORBIS_QUALITY)
        set(PACK_VORBIS_QUALITY -1)
    endif()
    if(NOT EXISTS "${PACK_CONTENT_DIR}/.stamp")
        message(WARNING "lumivara_web_pack_content: ${PACK_CONTENT_DIR} has no built content yet; "
                        "build the desktop content first (cmake --build --preset default "
                        "--target content)")
    endif()
    set(data "${PACK_OUTPUT_DIR}/lumivara.data")
    set(loader "${PACK_OUTPUT_DIR}/lumivara.data.js")
    add_custom_command(
        OUTPUT "${data}" "${loader}"
        COMMAND "${LUMIVARA_WEB_PACK_SCRIPT}" "${PACK_CONTENT_DIR}" "${PACK_OUTPUT_DIR}"
                "${CMAKE_CURRENT_BINARY_DIR}/${target}-stage" "${PACK_VORBIS_QUALITY}"
        DEPENDS "${PACK_CONTENT_DIR}/.stamp" "${LUMIVARA_WEB_PACK_SCRIPT}"
        COMMENT "Packing ${PACK_CONTENT_DIR} for the web"
        VERBATIM)
    add_custom_target(${target} DEPENDS "${data}" "${loader}")
endfunction()
