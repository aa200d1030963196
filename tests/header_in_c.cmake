# SPDX-License-Identifier: MIT
# A C compiler stops at range_functions.h, with the header's own message,
# rather than at the link. The message is matched, not the compiler's word
# for an error, which locales translate and colours split. Run with cmake -P
# and SETTINGS (tests/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

execute_process(
  COMMAND ${CXX} -x c -fsyntax-only ${SOURCE_DIR}/range_functions.h
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
set(message "range_functions.h is C\\+\\+: its functions have C\\+\\+ names")
if(status EQUAL 0 OR NOT errors MATCHES "${message}")
  message(FATAL_ERROR "a C compiler read range_functions.h with status "
                      "${status}, not stopping at its #error:\n${errors}")
endif()
