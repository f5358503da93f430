# Project helpers: one library per source folder, one test binary per layer, one binary per benchmark.

# hunt_add_library(name [DEPS dep...] [PRIVATE_DEPS dep...] [EXCLUDE regex])
# Takes every .cpp in the calling folder (and its subfolders) except those matching EXCLUDE.
function(hunt_add_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# hunt_add_tests(name [DEPS dep...])
# Takes every .cpp in the calling folder (and its subfolders) into one GoogleTest binary.
function(hunt_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "HUNT_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# hunt_add_benchmark(name source [DEPS dep...])
# CTest runs each benchmark once, briefly, to prove it still works; timings are never checked.
function(hunt_add_benchmark name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  add_test(NAME bench_${name} COMMAND ${name} --benchmark_min_time=0.001)
endfunction()
