# cmake -DHOST=<hunthost> -DPACKAGE=<demo package> -DCASE=<folder> -DWORK=<folder> -P HostAnimation.cmake
# Runs the demo package with <case>/overlay laid over it and the objects of <case>/LaunchObjects.json added to its
# launch scene. Two seeded runs on fresh data must print the same stdout, equal to <case>/expected.txt.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(COPY ${PACKAGE}/ DESTINATION ${WORK}/package)
file(COPY ${CASE}/overlay/ DESTINATION ${WORK}/package)

# The objects join the copied launch scene's root, so the demo's own scene stays the one source.
set(scene_file ${WORK}/package/Launch/Launch.scene.json)
file(READ ${scene_file} scene)
file(READ ${CASE}/LaunchObjects.json objects)
string(JSON count LENGTH "${scene}" root children)
string(JSON scene SET "${scene}" root children ${count} "${objects}")
file(WRITE ${scene_file} "${scene}")

foreach(run 1 2)
  execute_process(COMMAND ${HOST} --package ${WORK}/package --data ${WORK}/data${run} --cache ${WORK}/cache${run}
                          --frames 40 --dt 0.125 --seed 11 --log-level error
                  RESULT_VARIABLE result OUTPUT_VARIABLE out${run} ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "hunthost run ${run} exited with ${result}:\n${err}")
  endif()
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "two seeded runs differ; first:\n${out1}\nsecond:\n${out2}")
endif()
file(READ ${CASE}/expected.txt expected)
if(NOT out1 STREQUAL expected)
  file(WRITE ${WORK}/actual.txt "${out1}")
  message(FATAL_ERROR "stdout differs from ${CASE}/expected.txt (written to ${WORK}/actual.txt):\n${out1}")
endif()
