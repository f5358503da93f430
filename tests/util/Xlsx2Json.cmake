# The converter tool on the committed workbooks: each output must equal animals.expected.json byte for byte.
# Included by the test folder to register the test; run with -P by that test to do the check.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE "${OUT}")
  execute_process(
    COMMAND "${TOOL}" --out "${OUT}" "${FIXTURES}/animals.xlsx" "${FIXTURES}/animals_calc.xlsx"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "xlsx2json exited with ${rc}: ${err}")
  endif()
  foreach(name animals animals_calc)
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
