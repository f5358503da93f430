# cmake -DLOCTABLE=<loctable> -DWORK=<folder> -P CheckInputs.cmake
# Both source forms write a table; each input the game would silently mend is refused with exit 1, one line
# naming the fault, and no table written.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(good_pairs [=[{"type": "CN", "texts": {"Game.Name": "狩猎场", "B": "\ud83e\udd8c"}}]=])
set(good_lists [=[{"type": "EN", "dataKeys": ["Game.Name"], "dataValues": ["Hunting Ground"]}]=])
foreach(case good_pairs good_lists)
  file(WRITE ${WORK}/${case}.json "${${case}}")
  execute_process(COMMAND ${LOCTABLE} --input ${WORK}/${case}.json --output ${WORK}/${case}.txt
                  RESULT_VARIABLE result ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/${case}.txt)
    message(FATAL_ERROR "${case}: exit ${result}: ${err}")
  endif()
  file(READ ${WORK}/${case}.txt cipher)
  # Base64 only: nothing of the source shows through.
  if(NOT cipher MATCHES "^[A-Za-z0-9+/]+=*$" OR cipher MATCHES "Game")
    message(FATAL_ERROR "${case}: the output is not cipher text: ${cipher}")
  endif()
endforeach()

# name | input | a piece of the message
set(bad_cases
  "repeated_list|{\"type\": \"EN\", \"dataKeys\": [\"A\", \"A\"], \"dataValues\": [\"1\", \"2\"]}|key 'A' is repeated"
  "repeated_pair|{\"type\": \"EN\", \"texts\": {\"A\": \"1\", \"A\": \"2\"}}|key 'A' is repeated"
  "short_values|{\"type\": \"EN\", \"dataKeys\": [\"A\", \"B\"], \"dataValues\": [\"1\"]}|\"dataKeys\" has 2 entries"
  "empty_key|{\"type\": \"EN\", \"texts\": {\"\": \"1\"}}|a key is empty"
  "number_text|{\"type\": \"EN\", \"texts\": {\"A\": 1}}|the text of 'A' must be a text"
  "no_type|{\"texts\": {\"A\": \"1\"}}|\"type\" is missing"
  "both_forms|{\"type\": \"EN\", \"texts\": {}, \"dataKeys\": []}|give either"
  "not_object|[1]|must be a JSON object"
  "bad_json|{\"type\": |parse error")
foreach(row IN LISTS bad_cases)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 input)
  list(GET row 2 wanted)
  file(WRITE ${WORK}/${name}.json "${input}")
  execute_process(COMMAND ${LOCTABLE} --input ${WORK}/${name}.json --output ${WORK}/${name}.txt
                  RESULT_VARIABLE result ERROR_VARIABLE err)
  string(FIND "${err}" "${wanted}" at)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  if(NOT result EQUAL 1 OR at EQUAL -1 OR NOT lines EQUAL 1 OR EXISTS ${WORK}/${name}.txt)
    message(FATAL_ERROR "${name}: expected exit 1 and one line with '${wanted}', got ${result}: ${err}")
  endif()
endforeach()

# Ill-formed UTF-8 (a lone continuation byte) is refused too.
string(ASCII 128 lone)
file(WRITE ${WORK}/bad_utf8.json "{\"type\": \"EN\", \"texts\": {\"A\": \"x${lone}\"}}")
execute_process(COMMAND ${LOCTABLE} --input ${WORK}/bad_utf8.json --output ${WORK}/bad_utf8.txt RESULT_VARIABLE result)
if(NOT result EQUAL 1 OR EXISTS ${WORK}/bad_utf8.txt)
  message(FATAL_ERROR "bad_utf8: expected exit 1 and no table, got ${result}")
endif()
