# SPDX-License-Identifier: MIT
# Every function that range_functions.h declares has cases in
# tests/functions_test.cpp that check its result: those tests, built once
# more with each function answering wrong in turn (tests/function_cases.cpp.in),
# must fail for each, and pass where none does. A function declared with no
# case, or with cases that call it but never check what it returns, fails.
# Run with cmake -P, SETTINGS and CASES, that program (tests/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

if(NOT FUNCTIONS)
  message(FATAL_ERROR "tests/CMakeLists.txt found no function declared in "
                      "range_functions.h")
endif()
foreach(wrong IN ITEMS "" ${FUNCTIONS})
  set(ENV{RANGE_WRONG} "${wrong}")
  execute_process(COMMAND ${EMULATOR} ${CASES} TIMEOUT 60 RESULT_VARIABLE status
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(wrong STREQUAL "")
    if(NOT status EQUAL 0 OR NOT output MATCHES "\\[  PASSED  \\]")
      message(FATAL_ERROR "the function tests ended with ${status} with every "
                          "function right, not passing:\n${output}")
    endif()
  elseif(status EQUAL 0)
    message(FATAL_ERROR "with ${wrong} answering wrong, the function tests "
                        "pass: tests/functions_test.cpp needs cases that "
                        "check its result")
  elseif(NOT status EQUAL 1 OR NOT output MATCHES "\\[  FAILED  \\]")
    message(FATAL_ERROR "with ${wrong} answering wrong, the function tests "
                        "ended with ${status}, not with failed tests:\n"
                        "${output}")
  endif()
endforeach()
