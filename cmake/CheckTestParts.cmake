# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.25)
# Fails unless PARTS (a list of "function" or "function:row") covers every
# function and row of the Qt Test program PROGRAM, so that a test run in
# parts runs whole.
#   cmake -DPROGRAM=... "-DPARTS=a;b:row" -P CheckTestParts.cmake
execute_process(COMMAND ${PROGRAM} -datatags OUTPUT_VARIABLE listed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -datatags failed (${status})")
endif()
# Each line: the test class, a function and, for a row, its name.
string(REPLACE "\n" ";" lines "${listed}")
set(missing)
foreach(line ${lines})
  if(NOT line MATCHES "^[^ ]+ ([^ ]+)( (.*))?$")
    continue()
  endif()
  set(function ${CMAKE_MATCH_1})
  set(row ${CMAKE_MATCH_3})
  if(NOT function IN_LIST PARTS AND NOT "${function}:${row}" IN_LIST PARTS)
    list(APPEND missing "${function}:${row}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "${PROGRAM}: not run by any part: ${missing}")
endif()
message(STATUS "${PROGRAM}: every function and row runs in a part")
