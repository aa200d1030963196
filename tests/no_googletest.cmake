# SPDX-License-Identifier: MIT
# range configured afresh with the build's settings where GoogleTest is not
# found, as a packager who forgot the build dependency would: configuring
# warns, naming GoogleTest, the program builds and prints 19, and the tests
# fail, naming it, in place of passing without the function and process
# tests. Run with cmake -P and SETTINGS (tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(build ${test_dir}/build)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} ${build_options}
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
# CMake wraps a message's lines as it sees fit.
string(REGEX REPLACE "[ \n]+" " " warnings "${warnings}")
string(REGEX MATCHALL "GoogleTest was not found, so" named "${warnings}")
list(LENGTH named named)
if(NOT status EQUAL 0 OR NOT named EQUAL 1)
  message(FATAL_ERROR "configuring without GoogleTest ended with ${status} "
                      "and did not warn once, naming it:\n${warnings}")
endif()
run(${CMAKE_COMMAND} --build ${build} ${config_option})
built_program(program ${build} range)
run_range(${program})

# The stand-in is the one test of GoogleTest's kind, and it fails. The other
# tests are this suite's own, this one among them, which are not run again.
set(ctest_config "")
if(NOT CONFIG STREQUAL "")
  set(ctest_config -C ${CONFIG})
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N ${ctest_config}
                WORKING_DIRECTORY ${build} OUTPUT_VARIABLE listed)
if(listed MATCHES "Functions/|Process/")
  message(FATAL_ERROR "without GoogleTest, GoogleTest's tests are listed:\n"
                      "${listed}")
endif()
execute_process(
  COMMAND ${CMAKE_CTEST_COMMAND} ${ctest_config} -R "^googletest_missing$"
          --output-on-failure --no-tests=error
  WORKING_DIRECTORY ${build} RESULT_VARIABLE status OUTPUT_VARIABLE output)
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(status EQUAL 0 OR NOT output MATCHES
   "GoogleTest was not found when this build was configured")
  message(FATAL_ERROR "without GoogleTest, googletest_missing ended with "
                      "${status}, not failing and naming GoogleTest:\n${output}")
endif()
