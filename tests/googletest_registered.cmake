# SPDX-License-Identifier: MIT
# ctest has, in this configuration, each GoogleTest test that
# tests/*_test.cpp, range_tests' sources, define, to run this
# configuration's range_tests: TEST and TEST_F as Suite.Name, and a TEST_P
# as Prefix/Suite.Name/<case> for each INSTANTIATE_TEST_SUITE_P of its
# suite. A source left out of range_tests fails too.
# gtest_discover_tests registers what range_tests lists when it is built,
# and nothing where it lists none, as when range_tests took main from the
# program and printed 19: the run then passed with the function and process
# tests gone. ctest's own list is read, from a folder of this test's, where
# ctest writes its log, rather than the build folder's, which the running
# ctest writes. Run with cmake -P, SETTINGS and TESTS, range_tests
# (tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

# The sources, found without file(GLOB) reading brackets in their path as a
# pattern, and the tests that they define, with what gtest_discover_tests
# leaves out of their names: a DISABLED_ prefix.
string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${SOURCE_DIR}/tests")
file(GLOB sources "${pattern}/*_test.cpp")
set(names "")
set(parameterised "")
set(instantiated "")
foreach(source IN LISTS sources)
  file(READ ${source} text)
  string(REGEX MATCHALL "\n[A-Z_]*TEST[A-Z_]*\\([ \t\r\n]*[A-Za-z0-9_]+,[ \t\r\n]*[A-Za-z0-9_]+"
         macros "${text}")
  foreach(macro IN LISTS macros)
    string(REGEX MATCH "^\n([A-Z_]+)\\([ \t\r\n]*([A-Za-z0-9_]+),[ \t\r\n]*([A-Za-z0-9_]+)$"
           macro "${macro}")
    set(kind ${CMAKE_MATCH_1})
    set(first ${CMAKE_MATCH_2})
    set(second ${CMAKE_MATCH_3})
    string(REGEX REPLACE "^DISABLED_" "" first "${first}")
    string(REGEX REPLACE "^DISABLED_" "" second "${second}")
    if(kind MATCHES "^TEST(_F)?$")
      list(APPEND names "${first}.${second}")
    elseif(kind STREQUAL "TEST_P")
      list(APPEND parameterised "${first}.${second}")
    elseif(kind STREQUAL "INSTANTIATE_TEST_SUITE_P")
      list(APPEND instantiated "${first}/${second}")
    else()
      message(FATAL_ERROR "${source} uses ${kind}, whose tests this test "
                          "cannot name: teach tests/googletest_registered.cmake")
    endif()
  endforeach()
endforeach()
if(NOT names AND NOT parameterised)
  message(FATAL_ERROR "found no GoogleTest test in ${SOURCE_DIR}/tests/*_test.cpp")
endif()

# ctest's list, where this test's own folder reads the build's tests.
file(WRITE ${test_dir}/CTestTestfile.cmake "subdirs([==[${BUILD_DIR}]==])\n")
set(config_argument "")
if(NOT CONFIG STREQUAL "")
  set(config_argument -C ${CONFIG})
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --show-only=json-v1 ${config_argument}
                WORKING_DIRECTORY ${test_dir} RESULT_VARIABLE status
                OUTPUT_VARIABLE json ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only=json-v1 ended with ${status}:\n${errors}")
endif()
# The tests that run this configuration's range_tests, and the programs of
# that name that others run: another configuration's, say.
get_filename_component(program_name ${TESTS} NAME)
string(JSON count LENGTH "${json}" tests)
set(registered "")
set(others "")
while(count GREATER 0)
  math(EXPR count "${count} - 1")
  string(JSON name GET "${json}" tests ${count} name)
  string(JSON command ERROR_VARIABLE none GET "${json}" tests ${count} command)
  string(JSON words ERROR_VARIABLE none LENGTH "${command}")
  while(words GREATER 0)
    math(EXPR words "${words} - 1")
    string(JSON word GET "${command}" ${words})
    get_filename_component(word_name "${word}" NAME)
    if(word STREQUAL TESTS)
      # As a line each: the names of parameterised tests hold characters
      # that a list or a regular expression would read.
      string(APPEND registered "\n${name}\n")
    elseif(IS_ABSOLUTE "${word}" AND word_name STREQUAL program_name
           AND NOT word IN_LIST others)
      list(APPEND others "${word}")
    endif()
  endwhile()
endwhile()

set(missing "")
foreach(name IN LISTS names)
  string(FIND "${registered}" "\n${name}\n" at)
  if(at LESS 0)
    list(APPEND missing "${name}")
  endif()
endforeach()
foreach(test IN LISTS parameterised)
  string(REGEX REPLACE "\\..*$" "" suite "${test}")
  set(prefixes "${instantiated}")
  list(FILTER prefixes INCLUDE REGEX "/${suite}$")
  if(NOT prefixes)
    message(FATAL_ERROR "the TEST_P ${test} has no INSTANTIATE_TEST_SUITE_P")
  endif()
  foreach(prefix IN LISTS prefixes)
    string(REGEX REPLACE "/.*$" "" prefix "${prefix}")
    string(FIND "${registered}" "\n${prefix}/${test}/" at)
    if(at LESS 0)
      list(APPEND missing "${prefix}/${test}/*")
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  set(files "")
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH source ${SOURCE_DIR} ${source})
    list(APPEND files ${source})
  endforeach()
  list(JOIN files " and " files)
  if(others)
    list(JOIN others ", " others)
    string(CONCAT why "ctest runs ${others} in their place: another "
           "configuration's program, as gtest_discover_tests's POST_BUILD "
           "mode gives a multi-configuration generator")
  else()
    execute_process(COMMAND ${EMULATOR} ${TESTS} --gtest_list_tests TIMEOUT 10
                    OUTPUT_VARIABLE listed ERROR_VARIABLE listed)
    string(CONCAT why "gtest_discover_tests registers what range_tests "
           "lists, and range_tests --gtest_list_tests printed:\n${listed}")
  endif()
  message(FATAL_ERROR "ctest has not registered these GoogleTest tests of "
                      "${files} to run ${TESTS} in configuration "
                      "\"${CONFIG}\":\n  ${missing}\n${why}")
endif()
