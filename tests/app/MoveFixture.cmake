# cmake -DHOST=<hunthost> -DPACKAGE=<demo package> -DDATA=<seed folder> -DEXPECTED=<file> -DFRAMES=<n>
#       -DLOG=<text> -DWORK=<folder> -P MoveFixture.cmake
# Like HuntFixture.cmake (the seed's bundle, trees, world and point files replace the demo's), with a frame
# count of its own; each of two seeded runs must print exactly EXPECTED as its "fixture: " lines and write
# LOG to stderr.
cmake_minimum_required(VERSION 3.25)
file(READ ${EXPECTED} expected)
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/data${run} ${WORK}/cache${run})
  file(COPY ${DATA}/ DESTINATION ${WORK}/data${run})
  execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/data${run} --cache ${WORK}/cache${run}
                          --frames ${FRAMES} --dt 0.125 --seed 11 --log-level error
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run}: hunthost exited with ${result}:\n${err}")
  endif()
  string(REGEX MATCHALL "fixture: [^\n]*\n" lines "${out}")
  string(JOIN "" got ${lines})
  string(FIND "${err}" "${LOG}" logged)
  if(NOT got STREQUAL expected OR logged EQUAL -1)
    file(WRITE ${WORK}/stdout${run}.txt "${out}")
    file(WRITE ${WORK}/stderr${run}.txt "${err}")
    message(FATAL_ERROR "run ${run}: stdout differs from ${EXPECTED} or stderr lacks '${LOG}' (written to "
                        "${WORK}/stdout${run}.txt and stderr${run}.txt):\n${out}\nstderr was:\n${err}")
  endif()
endforeach()
