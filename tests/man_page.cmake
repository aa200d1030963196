# SPDX-License-Identifier: MIT
# groff reads the manual page as the install writes it without a warning of
# any kind: each would be a request or an escape that man shows wrongly, or
# not at all. Run with cmake -P and SETTINGS (tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_tool(groff groff)
execute_process(COMMAND ${groff} -man -ww -z ${BUILD_DIR}/range.1
                RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff ended with ${status} on range.1:\n${warnings}")
endif()
