# cmake -DHOST=<hunthost> -DPACKAGE=<demo package> -DBUNDLE=<folder> -DWORK=<folder> -P HostPhysicsNav.cmake
# Lays the bundle's overlay over a copy of the demo package, adds LaunchAdditions.json's nodes to the copy's
# launch scene, and runs the host twice on fresh folders with a fixed seed and frame time: both runs must exit
# 0 and print exactly expected.txt.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(COPY ${PACKAGE}/ DESTINATION ${WORK}/package)
file(COPY ${BUNDLE}/overlay/ DESTINATION ${WORK}/package)

set(scene_file ${WORK}/package/Launch/Launch.scene.json)
file(READ ${scene_file} scene)
file(READ ${BUNDLE}/LaunchAdditions.json additions)
string(JSON added LENGTH "${additions}")
math(EXPR last "${added} - 1")
foreach(i RANGE ${last})
  string(JSON node GET "${additions}" ${i})
  string(JSON at LENGTH "${scene}" root children)
  string(JSON scene SET "${scene}" root children ${at} "${node}")
endforeach()
file(WRITE ${scene_file} "${scene}")

file(READ ${BUNDLE}/expected.txt expected)
foreach(run 1 2)
  execute_process(COMMAND ${HOST} --package ${WORK}/package --data ${WORK}/data${run} --cache ${WORK}/cache${run}
                          --frames 64 --dt 0.125 --seed 11 --log-level error
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run}: hunthost exited with ${result}:\n${err}")
  endif()
  if(NOT out STREQUAL expected)
    file(WRITE ${WORK}/stdout${run}.txt "${out}")
    message(FATAL_ERROR "run ${run}: stdout differs from ${BUNDLE}/expected.txt "
                        "(written to ${WORK}/stdout${run}.txt):\n${out}\nstderr was:\n${err}")
  endif()
endforeach()
