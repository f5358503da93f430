# cmake -DHOST=<hunthost> -DPACKAGE=<package> -DWORK=<folder> -P DemoBundle.cmake
# Runs the demo for 480 frames (the hunter walks up to the wandering animal before it shoots, and ground 2's
# version-2 round plays to its summary) on fresh data and cache folders; it must exit 0 and print the bundle's lines in order. The service lines wait on answers from the SDK stand-ins' threads, so they are matched in order among
# the others rather than as one block, and the run leaves those threads frames to answer in.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${HOST} --package ${PACKAGE} --data ${WORK}/data --cache ${WORK}/cache
                        --frames 480 --dt 0.125 --log-level off
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "hunthost exited with ${result}:\n${err}")
endif()
set(expected "bundle: started
bundle: CheckGunShotRange(1, 2) = 12
bundle: CheckGunShotRange(1, 2) = 22
bundle: GetFightVal(2) threw c# exception:GetFightVal: index out of range: 2,stack:HuntGame.TSBridge.GetFightVal
bundle: language EN
bundle: Game.Name = Hunting Ground
bundle: Missing.Key = [NoDefine]Missing.Key
hunt: blood bar 1 2/2
hunt: ground 1 is Preparing
hunt: ground 1 is Acting
bundle: microtask ran
hunt: Animal 0 finished \"\"
bundle: timeout fired
hunt: after 1 s: acting [0,1], ended []
hunt: HunterAct.Shoot started by hgObj_Hunter_UID1 on hgObj_Animal_UID0
hunt: lock marker on hgObj_Animal_UID0
hunt: blood bar 2 1/2
hunt: profit Money 0.10 from UID 0
hunt: blood bar 3 0/2
hunt: profit Money 0.10 from UID 0
hunt: Hunter 1 finished \"Shot\"
hunt: Animal 0 finished \"Dead\"
hunt: profit Money 0.80 from UID 0
hunt: animal 0 disappeared from ground 1
bundle: dispose event
")
# Fails unless every line of the list is found in stdout, each after the one before it.
function(expect_in_order)
  set(from 0)
  foreach(wanted IN LISTS ARGN)
    string(SUBSTRING "${out}" ${from} -1 rest)
    string(FIND "${rest}" "${wanted}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "'${wanted}' is missing from the bundle's lines or out of order; stdout was:\n${out}")
    endif()
    string(LENGTH "${wanted}" length)
    math(EXPR from "${from} + ${at} + ${length} + 1")
  endforeach()
endfunction()
string(REPLACE "\n" ";" expected_lines "${expected}")
list(FILTER expected_lines EXCLUDE REGEX "^$")
expect_in_order(${expected_lines})
expect_in_order("bundle: timeout fired" "bundle: rewarded" "bundle: signed in as Facebook" "bundle: category Blank"
                "bundle: dispose event")
# The run is not seeded, so the walk's figures vary; the line comes right before the shot.
if(NOT out MATCHES "bundle: hunter reached the animal at t=[0-9]+\\.[0-9]+, distance [0-9]+\\.[0-9]+, animal [0-9]+\\.[0-9]+ m from its start\nhunt: HunterAct.Shoot started")
  message(FATAL_ERROR "the hunter's line is missing or not right before the shot; stdout was:\n${out}")
endif()
# Ground 2's round ends in its summary; the run is not seeded, so the counts vary.
if(NOT out MATCHES "\nv2 summary: kills [0-3], misses [0-9]+, vanished [0-3], picked [0-3], money [0-9]+\\.[0-9][0-9][0-9], trees finished 8/8\n")
  message(FATAL_ERROR "the version-2 round's summary is missing; stdout was:\n${out}")
endif()
