# SPDX-License-Identifier: MIT
# Builds tests/consumer with range taken in by FetchContent with
# OVERRIDE_FIND_PACKAGE, so that find_package(range) finds it, with its
# version: its own is accepted, and the next major version refused.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

fetchcontent_can_read()
consume(${test_dir}/build -D RANGE_FETCH_DIR=${SOURCE_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${consumer} -B ${test_dir}/refused ${build_options}
          -D RANGE_FETCH_DIR=${SOURCE_DIR} -D RANGE_REQUEST=${next_major}
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
# CMake's own words for a package whose version file refused the request:
# nothing else tells that apart from a package not found or not loaded.
if(status EQUAL 0 OR NOT errors MATCHES "considered but not accepted")
  message(FATAL_ERROR "find_package(range ${next_major}) was not refused "
                      "for its version:\n${errors}")
endif()
