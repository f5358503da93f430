# cmake -DHOST=<hunthost> -DPACKAGE=<package> -DWORK=<folder> -P DemoBundle.cmake
# Runs the demo for 20 frames on fresh data and cache folders; it must exit 0 and print the bundle's lines in order.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/data --cache ${WORK}/cache
                        --frames 20 --dt 0.125 --log-level off
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "hunthost exited with ${result}:\n${err}")
endif()
set(expected "bundle: started
bundle: CheckGunShotRange(1, 2) = 12
bundle: CheckGunShotRange(1, 2) = 22
bundle: GetFightVal(2) threw c# exception:GetFightVal: index out of range: 2,stack:HuntGame.TSBridge.GetFightVal
bundle: microtask ran
bundle: timeout fired
bundle: dispose event
")
string(FIND "${out}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the bundle's lines are missing or out of order; stdout was:\n${out}")
endif()
