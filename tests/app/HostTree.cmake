# cmake -DHOST=<hunthost> -DPACKAGE=<fixture package> -DWORK=<folder> -P HostTree.cmake
# Runs a copy of the fixture's package (the demo with TreeBundle laid over it), whose script bundle starts the
# demo's tree asset "DemoDeer" through the BTManager of the launch scene; the tree's lines must come in order and the asset must have loaded.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/OverlayPackage.cmake)
copy_package(${PACKAGE} ${WORK})
execute_process(COMMAND ${HOST} --package ${WORK}/package --data ${WORK}/data --cache ${WORK}/cache
                        --frames 24 --dt 0.125 --seed 7 --log-level error
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "hunthost exited with ${result}:\n${err}")
endif()
set(expected "tree: DemoDeer.Graze started on DemoDeer_ below DemoDeer
tree: running=true
tree: DemoDeer.Graze grazed 0.5 s
tree: finished with Grazed
tree: finished=true
tree: recycled, slot empty=true
")
string(FIND "${out}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the tree's lines are missing or out of order; stdout was:\n${out}\nstderr was:\n${err}")
endif()
string(FIND "${err}" "Behavior tree loaded -> DemoDeer" loaded)
string(FIND "${err}" "LoadAsset为空" missing)
if(loaded EQUAL -1 OR NOT missing EQUAL -1)
  message(FATAL_ERROR "the tree asset did not load through the resource loader; stderr was:\n${err}")
endif()
