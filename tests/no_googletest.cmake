# SPDX-License-Identifier: MIT
# range configured afresh with the build's settings where GoogleTest cannot
# build the tests: not found, as for a packager who forgot the build
# dependency, or found but not linking, as Debian's libgtest.a does not with
# clang++ -stdlib=libc++. In each case configuring warns once, saying why,
# the program builds and prints 19, and the one test that stands in for the
# function and process tests fails, saying why, in place of a passing run
# without them. Run with cmake -P and SETTINGS (tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

# A GoogleTest package whose targets hold no code, which no GoogleTest
# program links with, whatever the compiler.
file(WRITE ${test_dir}/unlinkable/GTestConfig.cmake [[
add_library(GTest::gtest INTERFACE IMPORTED)
add_library(GTest::gtest_main INTERFACE IMPORTED)
]])

set(ctest_config "")
if(NOT CONFIG STREQUAL "")
  set(ctest_config -C ${CONFIG})
endif()
# Each case: the option that makes it, the stand-in test, and what the
# warning and the stand-in's failure say.
set(option_missing -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
set(stand_in_missing googletest_missing)
set(warned_missing "GoogleTest was not found, so")
set(failed_missing "GoogleTest was not found when this build was configured")
set(option_unlinkable -DGTest_DIR=${test_dir}/unlinkable)
set(stand_in_unlinkable googletest_unlinkable)
set(warned_unlinkable "GoogleTest's tests are not built, as a GoogleTest \
program does not link")
set(failed_unlinkable "tests were not built, as a GoogleTest program does \
not link with this compiler")
foreach(name IN ITEMS missing unlinkable)
  set(option "${option_${name}}")
  set(stand_in ${stand_in_${name}})
  set(warned "${warned_${name}}")
  set(failed "${failed_${name}}")
  set(build ${test_dir}/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} ${build_options}
            ${option}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE warnings)
  # CMake wraps a message's lines as it sees fit.
  string(REGEX REPLACE "[ \n]+" " " warnings "${warnings}")
  string(REGEX MATCHALL "${warned}" named "${warnings}")
  list(LENGTH named named)
  if(NOT status EQUAL 0 OR NOT named EQUAL 1)
    message(FATAL_ERROR "configuring with GoogleTest ${name} ended with "
                        "${status} and did not warn once, saying why:\n${warnings}")
  endif()
  run(${CMAKE_COMMAND} --build ${build} ${config_option})
  built_program(program ${build} range)
  run_range(${program})

  # The stand-in is the one test of GoogleTest's kind, and it fails. The
  # other tests are this suite's own, this one among them, which are not
  # run again.
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N ${ctest_config}
                  WORKING_DIRECTORY ${build} OUTPUT_VARIABLE listed)
  if(listed MATCHES "Functions/|Process/")
    message(FATAL_ERROR "with GoogleTest ${name}, GoogleTest's tests are "
                        "listed:\n${listed}")
  endif()
  execute_process(
    COMMAND ${CMAKE_CTEST_COMMAND} ${ctest_config} -R "^${stand_in}$"
            --output-on-failure --no-tests=error
    WORKING_DIRECTORY ${build} RESULT_VARIABLE status OUTPUT_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(status EQUAL 0 OR NOT output MATCHES "${failed}")
    message(FATAL_ERROR "with GoogleTest ${name}, ${stand_in} ended with "
                        "${status}, not failing and saying why:\n${output}")
  endif()
endforeach()
