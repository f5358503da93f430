# cmake -DHOST=<hunthost> -DPACKAGE=<package> -DWORK=<folder> -P DemoLocalization.cmake
# The demo's texts in the device language given on the command line, each run seeded on fresh folders: a
# language with a table reads its own, one without falls back to English, a missing key shows its marker in
# both, and a language the host does not know stops it before the start.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})

# Fails unless every line of the list is found in `text`, each after the one before it.
function(expect_in_order what text)
  set(from 0)
  foreach(wanted IN LISTS ARGN)
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(FIND "${rest}" "${wanted}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what}: '${wanted}' is missing or out of order; stdout was:\n${text}")
    endif()
    string(LENGTH "${wanted}" length)
    math(EXPR from "${from} + ${at} + ${length} + 1")
  endforeach()
endfunction()

function(run_demo language)
  execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/${language}/data
                          --cache ${WORK}/${language}/cache --frames 40 --seed 11 --dt 0.125 --log-level off
                          --system-language ${language}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${language}: hunthost exited with ${result}:\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run_demo(ChineseSimplified)
expect_in_order(ChineseSimplified "${out}" "bundle: language CN" "bundle: Game.Name = 狩猎场"
                "bundle: Missing.Key = [NoDefine]Missing.Key")

# German has no table of its own: the code is DE, the texts are English.
run_demo(German)
expect_in_order(German "${out}" "bundle: language DE" "bundle: Game.Name = Hunting Ground"
                "bundle: Missing.Key = [NoDefine]Missing.Key")

execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/bad/data --cache ${WORK}/bad/cache
                        --frames 1 --system-language Klingon
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\n" breaks "${err}")
list(LENGTH breaks lines)
if(NOT result EQUAL 2 OR NOT lines EQUAL 1 OR NOT err MATCHES "^hunthost: .*--system-language" OR EXISTS ${WORK}/bad/data)
  message(FATAL_ERROR "an unknown language must exit 2 with one line and start nothing; got ${result}:\n${err}")
endif()
