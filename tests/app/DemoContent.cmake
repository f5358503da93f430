# cmake -DHOST=<hunthost> -DPACKAGE=<demo package> -DWORK=<folder> -P DemoContent.cmake
# Two runs of the demo package on one data folder, fresh at the start. The first unpacks the base zip (with
# progress), checks it clean, warns that there is no version file, and runs the bundle; the second goes
# through the download check without unpacking and checks the same content clean.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})

# Fails unless every text of the list is found in `text`, each after the one before it.
function(expect_in_order run what text)
  set(from 0)
  foreach(wanted IN LISTS ARGN)
    string(SUBSTRING "${text}" ${from} -1 rest)
    string(FIND "${rest}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "run ${run}: '${wanted}' is missing from ${what} or out of order:\n${text}")
    endif()
    string(LENGTH "${wanted}" length)
    math(EXPR from "${from} + ${at} + ${length}")
  endforeach()
endfunction()

set(check "Check resources complete, '0' resources need to update")
set(bundle "bundle: started" "bundle: microtask ran" "bundle: timeout fired" "bundle: dispose event")
foreach(run 1 2)
  execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/data --cache ${WORK}/cache
                          --frames 20 --dt 0.125 --seed 3 --log-level info
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run ${run}: hunthost exited with ${result}:\n${err}")
  endif()
  expect_in_order(${run} stdout "${out}" ${bundle})
  if(run EQUAL 1)
    expect_in_order(1 stderr "${err}"
      "baseZipPath   jar:file://${PACKAGE}!/assets/assetpack/jichu.zip"
      "load jichu.zip,  complete"
      "Unpacking base content "
      "GameVersionData exists -> True"
      "${check}"
      "Runtime ----------------> Check version failure, error message is '")
  else()
    expect_in_order(2 stderr "${err}" "---------> ProcedureCheckDownload" "${check}")
    foreach(unwanted "baseZipPath" "Unpacking base content")
      string(FIND "${err}" "${unwanted}" at)
      if(NOT at EQUAL -1)
        message(FATAL_ERROR "run 2 unpacked again ('${unwanted}'):\n${err}")
      endif()
    endforeach()
  endif()
endforeach()
