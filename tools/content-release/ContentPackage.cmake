# hunt_content_package(<target> [OVERLAY <folder>])
# Assembles ${CMAKE_BINARY_DIR}/<target>/: content/demo with the overlay folder laid over it, plus the base zip
# assets/assetpack/jichu.zip (version 1) that the release tool builds from the result's Assets/ folder. Built at
# build time, so the tool is the only writer of the zip. The localization tables BuiltinResources/Localization/<CODE>.txt
# are ciphered from content/localization/<CODE>.json with the build's key, before the overlay so that a fixture
# can replace them.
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
  file(GLOB table_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/localization/*.json)
  set(table_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/BuiltinResources/Localization)
  foreach(source IN LISTS table_sources)
    get_filename_component(code ${source} NAME_WE)
    list(APPEND table_commands COMMAND $<TARGET_FILE:loctable> --input ${source}
         --output ${out}/BuiltinResources/Localization/${code}.txt)
  endforeach()
  list(APPEND inputs ${table_sources})
  add_custom_command(
    OUTPUT ${out}/assets/assetpack/jichu.zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/content/demo ${out}
    ${table_commands}
    ${overlay_commands}
    COMMAND $<TARGET_FILE:content-release> --source ${out}/Assets --under Assets --version 1
            --base-zip ${out}/assets/assetpack/jichu.zip
    DEPENDS content-release loctable ${inputs}
    COMMENT "Assembling the content package ${name}"
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${out}/assets/assetpack/jichu.zip)
endfunction()
