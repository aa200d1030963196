# SPDX-License-Identifier: MIT
# What the toolchain tests share, beside tests/script_test.cmake: builds of range,
# or of tests/consumer with range in it, with the compilers and flags that
# each test is about rather than the build's. The environment's compilers,
# flags and CMake settings are cleared, so that only those count.
include(${CMAKE_CURRENT_LIST_DIR}/../script_test.cmake)
# The compilers here are the host's, whose programs run here by themselves.
set(EMULATOR "")

foreach(variable IN ITEMS CC CXX CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
                          CMAKE_GENERATOR CMAKE_GENERATOR_PLATFORM
                          CMAKE_GENERATOR_TOOLSET CMAKE_TOOLCHAIN_FILE
                          CMAKE_BUILD_TYPE CMAKE_CONFIGURATION_TYPES
                          CMAKE_CXX_COMPILER_LAUNCHER
                          CMAKE_CXX_LINKER_LAUNCHER)
  unset(ENV{${variable}})
endforeach()

# A generator of one configuration: the build's, or Ninja for its Ninja
# Multi-Config.
set(generator "${GENERATOR}")
if(MULTI_CONFIG)
  set(generator Ninja)
endif()

# Configures source in dir, under the test's own folder, which starts empty,
# with generator and the arguments that follow. Sets output to what it
# printed, its blanks folded, and status to its exit status.
function(configure source dir)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${source} -B ${dir} -G ${generator}
            -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} ${ARGN}
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  set(output "${text}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

# As configure, but ends the test if configuring fails.
function(configured source dir)
  configure(${source} ${dir} ${ARGN})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring ${source} in ${dir} failed:\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Ends the test unless text holds the message given.
function(expect_message text message)
  string(FIND "${text}" "${message}" at)
  if(at LESS 0)
    message(FATAL_ERROR "expected \"${message}\" in:\n${text}")
  endif()
endfunction()
