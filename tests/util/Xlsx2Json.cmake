# The converter tool on the committed workbooks: each output must equal animals.expected.json byte for byte,
# and the tool prints the paths it wrote. Included by the test folder to register the test; run with -P by
# that test to do the check.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE "${OUT}")
  # Only ".xlsx" is taken off a name, so this one keeps its extension; the printed path must say so.
  file(MAKE_DIRECTORY "${OUT}/in")
  file(COPY_FILE "${FIXTURES}/animals.xlsx" "${OUT}/in/Animals.XLSX")
  execute_process(
    COMMAND "${TOOL}" --out "${OUT}" "${FIXTURES}/animals.xlsx" "${FIXTURES}/animals_calc.xlsx" "${OUT}/in/Animals.XLSX"
    RESULT_VARIABLE rc OUTPUT_VARIABLE printed ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "xlsx2json exited with ${rc}: ${err}")
  endif()
  set(expected_print "${OUT}/animals.json\n${OUT}/animals_calc.json\n${OUT}/Animals.XLSX.json\n")
  if(NOT printed STREQUAL expected_print)
    message(FATAL_ERROR "xlsx2json printed:\n${printed}\nexpected:\n${expected_print}")
  endif()
  foreach(name animals animals_calc Animals.XLSX)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}.json" "${FIXTURES}/animals.expected.json"
      RESULT_VARIABLE differs)
    if(differs)
      file(READ "${OUT}/${name}.json" got)
      message(FATAL_ERROR "${name}.json differs from animals.expected.json:\n${got}")
    endif()
  endforeach()
  return()
endif()

add_test(NAME xlsx2json_fixtures
  COMMAND "${CMAKE_COMMAND}"
    "-DTOOL=$<TARGET_FILE:xlsx2json>"
    "-DFIXTURES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/xlsx"
    "-DOUT=${CMAKE_CURRENT_BINARY_DIR}/xlsx2json_out"
    -P "${CMAKE_CURRENT_LIST_FILE}")
