# A German locale (decimal comma, "." groups) compiled into the build tree, so the tests can show that
# number text never follows the process locale. Needs localedef (Debian package "locales").
set(HUNT_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
if(NOT EXISTS ${HUNT_LOCALE_DIR}/de_DE.UTF-8/LC_NUMERIC)
  find_program(HUNT_LOCALEDEF localedef)
  if(HUNT_LOCALEDEF)
    file(MAKE_DIRECTORY ${HUNT_LOCALE_DIR})
    # localedef exits non-zero for mere warnings; the compiled files tell whether it worked.
    execute_process(COMMAND ${HUNT_LOCALEDEF} -i de_DE -f UTF-8 ${HUNT_LOCALE_DIR}/de_DE.UTF-8
      RESULT_VARIABLE _hunt_localedef_result OUTPUT_QUIET ERROR_VARIABLE _hunt_localedef_error)
  endif()
  if(NOT EXISTS ${HUNT_LOCALE_DIR}/de_DE.UTF-8/LC_NUMERIC)
    message(WARNING "Could not build the de_DE.UTF-8 test locale (install the 'locales' package): "
      "${_hunt_localedef_error}")
  endif()
endif()
# The test also finds the folder through LOCPATH or HUNT_LOCALE_DIR in its environment.
if(TARGET util_tests)
  target_compile_definitions(util_tests PRIVATE HUNT_LOCALE_DIR="${HUNT_LOCALE_DIR}")
endif()
