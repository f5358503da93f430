# cmake -DHOST=<hunthost> -DPACKAGE=<package> -DDATA=<seed folder> -DEXPECTED=<file> -DFRAMES=<n> -DWORK=<folder>
#       -P GenericFixture.cmake
# Like HuntFixture.cmake (the seed's bundle, trees and world replace the demo's), on seed 7: each of two runs
# must print exactly EXPECTED as its "fixture: " lines, and the world's pack copy must have put the package's
# Animals pack into the update folder byte for byte, with no temporary left beside it.
cmake_minimum_required(VERSION 3.25)
file(READ ${EXPECTED} expected)
set(source ${PACKAGE}/assets/assetpack/Prefabs/Animals.5569c2d1.dat)
if(NOT EXISTS ${source})
  message(FATAL_ERROR "the package has no ${source}")
endif()
foreach(run 1 2)
  file(REMOVE_RECURSE ${WORK}/data${run} ${WORK}/cache${run})
  file(COPY ${DATA}/ DESTINATION ${WORK}/data${run})
  execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/data${run} --cache ${WORK}/cache${run}
                          --frames ${FRAMES} --dt 0.125 --seed 7 --log-level error
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run}: hunthost exited with ${result}:\n${err}")
  endif()
  string(REGEX MATCHALL "fixture: [^\n]*\n" lines "${out}")
  string(JOIN "" got ${lines})
  if(NOT got STREQUAL expected)
    file(WRITE ${WORK}/stdout${run}.txt "${out}")
    file(WRITE ${WORK}/stderr${run}.txt "${err}")
    message(FATAL_ERROR "run ${run}: stdout differs from ${EXPECTED} (written to ${WORK}/stdout${run}.txt):\n${out}\n"
                        "stderr was:\n${err}")
  endif()
  set(target ${WORK}/data${run}/Update/Prefabs/Animals.dat)
  if(NOT EXISTS ${target})
    message(FATAL_ERROR "run ${run}: no ${target}:\n${err}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${source} ${target} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "run ${run}: ${target} is not a byte copy of ${source}")
  endif()
  file(GLOB_RECURSE left LIST_DIRECTORIES false ${WORK}/data${run}/Update/*.tmp ${WORK}/data${run}/Update/*.tmp.*)
  if(left)
    message(FATAL_ERROR "run ${run}: temporaries left: ${left}")
  endif()
endforeach()
