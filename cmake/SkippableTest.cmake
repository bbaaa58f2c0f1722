# SPDX-License-Identifier: MIT
# A test that needs a program the build itself does not. Where the program is
# not installed the test is skipped with a message saying which package brings
# it, instead of failing the configure step, and where scripts/setup-deps.sh
# left that package out, why (from .setup-deps/left-out, "package: reason" a
# line; the build configures again when it changes).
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
    galop_why_left_out(${ARG_PACKAGE} why)
    add_test(NAME ${ARG_NAME}
             COMMAND ${CMAKE_COMMAND} -E echo
                     "${ARG_TOOL} is not installed (package ${ARG_PACKAGE}${why}): ${ARG_NAME} skipped")
    set_tests_properties(${ARG_NAME} PROPERTIES SKIP_REGULAR_EXPRESSION "is not installed")
  endif()
endfunction()

# In `out`, ": " and why the setup left `package` out, or nothing.
function(galop_why_left_out package out)
  set(left_out ${PROJECT_SOURCE_DIR}/.setup-deps/left-out)
  set(${out} "" PARENT_SCOPE)
  if(EXISTS ${left_out})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${left_out})
    file(STRINGS ${left_out} lines REGEX "^${package}: ")
    if(lines)
      list(GET lines 0 line)
      string(LENGTH "${package}: " skip)
      string(SUBSTRING "${line}" ${skip} -1 why)
      set(${out} ": ${why}" PARENT_SCOPE)
    endif()
  endif()
endfunction()
