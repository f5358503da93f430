# cmake -DHOST=<hunthost> -DPACKAGE=<fixture package> -DCASE=<folder> -DFRAMES=<n> -DWORK=<folder> -P HostCase.cmake
# Copies the case's package (the demo with <case>/overlay laid over it, its base zip made from the result),
# adds the nodes of <case>/LaunchNodes.json, if any, to the copy's launch scene (so the demo's own scene stays
# the one source), and runs the host twice on fresh folders with a fixed seed and frame time, replaying
# <case>/touches.json if there is one: both runs must exit 0 and print exactly <case>/expected.txt (only the
# lines starting with LINES, when given), and their logs must hold each line of <case>/expected-log.txt, if
# there is one.
# A case given SEEDS (a list) runs twice per seed and compares each seed's runs with <case>/expected-seed<n>.txt.
# A case with <case>/data seeds each data folder from it; with <case>/bundle-prefix.js as well, the data
# folder's bundle is that prefix followed by the package's own bundle.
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

# A case with touches.json replays it from the first frame.
set(touches)
if(EXISTS ${CASE}/touches.json)
  set(touches --touches ${CASE}/touches.json)
endif()
set(seeds 11)
set(expected_file ${CASE}/expected.txt)
if(DEFINED SEEDS)
  set(seeds ${SEEDS})
endif()
set(bundle_rel Assets/_Project_Assets/TsScripts/bundle.js)
foreach(seed IN LISTS seeds)
  if(DEFINED SEEDS)
    set(expected_file ${CASE}/expected-seed${seed}.txt)
    # Each seed starts on fresh folders.
    file(REMOVE_RECURSE ${WORK}/data1 ${WORK}/cache1 ${WORK}/data2 ${WORK}/cache2)
  endif()
  file(READ ${expected_file} expected)
  foreach(run 1 2)
    if(EXISTS ${CASE}/data)
      file(REMOVE_RECURSE ${WORK}/data${run} ${WORK}/cache${run})
      file(COPY ${CASE}/data/ DESTINATION ${WORK}/data${run})
      if(EXISTS ${CASE}/bundle-prefix.js)
        file(READ ${CASE}/bundle-prefix.js prefix)
        file(READ ${WORK}/package/${bundle_rel} bundle)
        file(WRITE ${WORK}/data${run}/${bundle_rel} "${prefix}${bundle}")
      endif()
    endif()
    execute_process(COMMAND ${HOST} --package ${WORK}/package --data ${WORK}/data${run} --cache ${WORK}/cache${run}
                            --frames ${FRAMES} --dt 0.125 --seed ${seed} --log-level error ${touches}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "seed ${seed}, run ${run}: hunthost exited with ${result}:\n${err}")
    endif()
    # The launch scene's support SDK writes its start line without a line break whenever its answer comes
    # in; it belongs to no case.
    string(REPLACE "AIHelp init isSuccess TrueAIHelp init message ok" "" out "${out}")
    # A case given LINES compares only the lines that start with it.
    if(DEFINED LINES)
      string(REGEX MATCHALL "(^|\n)${LINES}[^\n]*" kept "${out}")
      list(TRANSFORM kept REPLACE "^\n" "")
      list(JOIN kept "\n" out)
      if(kept)
        string(APPEND out "\n")
      endif()
    endif()
    if(NOT out STREQUAL expected)
      file(WRITE ${WORK}/stdout${run}.txt "${out}")
      message(FATAL_ERROR "seed ${seed}, run ${run}: stdout differs from ${expected_file} "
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
endforeach()
