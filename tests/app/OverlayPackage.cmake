# overlay_package(<package> <overlay> <work>): a fresh copy of the package in <work>/package with the overlay's
# files over it. The overlay is copied unconditionally: file(COPY) skips a file whose time stamp matches, and
# in a fresh checkout every file has the same one.
function(overlay_package package overlay work)
  file(REMOVE_RECURSE ${work})
  file(COPY ${package}/ DESTINATION ${work}/package)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_directory ${overlay} ${work}/package RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot lay ${overlay} over ${work}/package")
  endif()
endfunction()

# copy_package(<package> <work>): a fresh copy of the package in <work>/package.
function(copy_package package work)
  file(REMOVE_RECURSE ${work})
  file(COPY ${package}/ DESTINATION ${work}/package)
endfunction()
