# cmake -DHOST=<hunthost> -DPACKAGE=<package> -DWORK=<folder> -P DemoForms.cmake
# Two runs of the demo on one data folder, fresh at the start: each opens the demo form, loads the demo ground
# with progress, places a floating text over its target and counts itself in the preferences, so the second
# run reads the count the first one saved.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})

# Fails unless every line of the list is found in `text`, each after the one before it.
function(expect_in_order run what text)
  set(from 0)
  foreach(wanted IN LISTS ARGN)
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(FIND "${rest}" "${wanted}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "run ${run}: '${wanted}' is missing from ${what} or out of order:\n${text}")
    endif()
    string(LENGTH "${wanted}" length)
    math(EXPR from "${from} + ${at} + ${length} + 1")
  endforeach()
endfunction()

set(scene "Assets/_Project_Assets/Scenes/DemoGround.tessel")
foreach(run 1 2)
  execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/data --cache ${WORK}/cache
                          --frames 40 --dt 0.125 --log-level info
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run}: hunthost exited with ${result}:\n${err}")
  endif()
  expect_in_order(${run} stdout "${out}"
    "bundle: form Assets/_Project_Assets/UI/UIForms/DemoForm.prefab open as 1 with FrontPanel"
    "bundle: scene DemoGround progress 0.00%"
    "bundle: scene DemoGround OK"
    "bundle: label centre (700.0, 1066.7)"
    "bundle: runs ${run}")
  expect_in_order(${run} stderr "${err}"
    "Load scene '${scene}' update, progress '0.00%'."
    "Load scene '${scene}' OK.")
endforeach()
