# SPDX-License-Identifier: MIT
# A test that needs a program the build itself does not. Where the program is
# not installed the test is skipped with a message saying which package brings
# it, instead of failing the configure step; the CI machines install them all.
#   galop_add_tool_test(NAME name TOOL program PACKAGE debian-package
#                       COMMAND args...)
# In COMMAND, the word TOOL_PATH stands for the program's full path.
function(galop_add_tool_test)
  cmake_parse_arguments(ARG "" "NAME;TOOL;PACKAGE" "COMMAND" ${ARGN})
  string(MAKE_C_IDENTIFIER "GALOP_TOOL_${ARG_TOOL}" cache_var)
  find_program(${cache_var} ${ARG_TOOL})
  if(${cache_var})
    list(TRANSFORM ARG_COMMAND REPLACE "^TOOL_PATH$" "${${cache_var}}")
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
  else()
    add_test(NAME ${ARG_NAME}
             COMMAND ${CMAKE_COMMAND} -E echo
                     "${ARG_TOOL} is not installed (package ${ARG_PACKAGE}): ${ARG_NAME} skipped")
    set_tests_properties(${ARG_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "is not installed")
  endif()
endfunction()
