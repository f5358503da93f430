# cmake -DHOST=<hunthost> -DPACKAGE=<demo package> -DDATA=<seed folder> -DEXPECTED=<file> -DWORK=<folder> -P HuntFixture.cmake
# Runs the demo package on a data folder seeded from DATA. The data folder is read before the package, so the
# seed's bundle, trees and world replace the demo's; its settings mark the base content as unpacked, so the
# launch leaves the seed in place. Two runs on fresh folders with a fixed seed must each print exactly EXPECTED
# as their "fixture: " lines (the launch's stand-ins write to the same stdout).
cmake_minimum_required(VERSION 3.25)
file(READ ${EXPECTED} expected)
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/data${run} ${WORK}/cache${run})
  file(COPY ${DATA}/ DESTINATION ${WORK}/data${run})
  execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/data${run} --cache ${WORK}/cache${run}
                          --frames 20 --dt 0.125 --seed 11 --log-level error
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run}: hunthost exited with ${result}:\n${err}")
  endif()
  string(REGEX MATCHALL "fixture: [^\n]*\n" lines "${out}")
  string(JOIN "" got ${lines})
  if(NOT got STREQUAL expected)
    file(WRITE ${WORK}/stdout${run}.txt "${out}")
    message(FATAL_ERROR "run ${run}: stdout differs from ${EXPECTED} (written to ${WORK}/stdout${run}.txt):\n${out}\n"
                        "stderr was:\n${err}")
  endif()
endforeach()
