# hunt_content_package(<target> [OVERLAY <folder>])
# Assembles ${CMAKE_BINARY_DIR}/<target>/: content/demo with the overlay folder laid over it, plus the base zip
# assets/assetpack/jichu.zip (version 1) that the release tool builds from the result's Assets/ folder. Built at
# build time, so the tool is the only writer of the zip.
function(hunt_content_package name)
  cmake_parse_arguments(ARG "" "OVERLAY" "" ${ARGN})
  set(out ${CMAKE_BINARY_DIR}/${name})
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/demo/*)
  set(overlay_commands "")
  if(ARG_OVERLAY)
    file(GLOB_RECURSE overlay_inputs CONFIGURE_DEPENDS ${ARG_OVERLAY}/*)
    list(APPEND inputs ${overlay_inputs})
    set(overlay_commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_OVERLAY} ${out})
  endif()
  add_custom_command(
    OUTPUT ${out}/assets/assetpack/jichu.zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content/demo ${out}
    ${overlay_commands}
    COMMAND $<TARGET_FILE:content-release> --source ${out}/Assets --under Assets --version 1
            --base-zip ${out}/assets/assetpack/jichu.zip
    DEPENDS content-release ${inputs}
    COMMENT "Assembling the content package ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${out}/assets/assetpack/jichu.zip)
endfunction()
