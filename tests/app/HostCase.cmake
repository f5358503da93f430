# cmake -DHOST=<hunthost> -DPACKAGE=<fixture package> -DCASE=<folder> -DFRAMES=<n> -DWORK=<folder> -P HostCase.cmake
# Copies the case's package (the demo with <case>/overlay laid over it, its base zip made from the result),
# adds the nodes of <case>/LaunchNodes.json, if any, to the copy's launch scene (so the demo's own scene stays
# the one source), and runs the host twice on fresh folders with a fixed seed and frame time, replaying
# <case>/touches.json if there is one: both runs must exit 0 and print exactly <case>/expected.txt, and their
# logs must hold each line of <case>/expected-log.txt, if there is one.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/OverlayPackage.cmake)
copy_package(${PACKAGE} ${WORK})

if(EXISTS ${CASE}/LaunchNodes.json)
  set(scene_file ${WORK}/package/Launch/Launch.scene.json)
  file(READ ${scene_file} scene)
  file(READ ${CASE}/LaunchNodes.json nodes)
  string(JSON added LENGTH "${nodes}")
  math(EXPR last "${added} - 1")
  foreach(i RANGE ${last})
    string(JSON node GET "${nodes}" ${i})
    string(JSON at LENGTH "${scene}" root children)
    string(JSON scene SET "${scene}" root children ${at} "${node}")
  endforeach()
  file(WRITE ${scene_file} "${scene}")
endif()

file(READ ${CASE}/expected.txt expected)
# A case with touches.json replays it from the first frame.
set(touches)
if(EXISTS ${CASE}/touches.json)
  set(touches --touches ${CASE}/touches.json)
endif()
foreach(run 1 2)
  execute_process(COMMAND ${HOST} --package ${WORK}/package --data ${WORK}/data${run} --cache ${WORK}/cache${run}
                          --frames ${FRAMES} --dt 0.125 --seed 11 --log-level error ${touches}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run}: hunthost exited with ${result}:\n${err}")
  endif()
  # The launch scene's support SDK writes its start line without a line break whenever its answer comes
  # in; it belongs to no case.
  string(REPLACE "AIHelp init isSuccess TrueAIHelp init message ok" "" out "${out}")
  if(NOT out STREQUAL expected)
    file(WRITE ${WORK}/stdout${run}.txt "${out}")
    message(FATAL_ERROR "run ${run}: stdout differs from ${CASE}/expected.txt "
                        "(written to ${WORK}/stdout${run}.txt):\n${out}\nstderr was:\n${err}")
  endif()
  # Lines the engine logs (stderr, error level) that the case needs, each somewhere in the log.
  if(EXISTS ${CASE}/expected-log.txt)
    file(STRINGS ${CASE}/expected-log.txt log_lines)
    foreach(line IN LISTS log_lines)
      string(FIND "${err}" "${line}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "run ${run}: the log lacks \"${line}\":\n${err}")
      endif()
    endforeach()
  endif()
endforeach()
