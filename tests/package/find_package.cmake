# SPDX-License-Identifier: MIT
# Builds and runs tests/consumer against the installed CMake package, under
# the prefix whose name pkg-config reads specially, and checks that
# find_package refuses another major version.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# CMake's exported targets look for their configurations with file(GLOB),
# which reads brackets in their path as a pattern.
if(WORK_DIR MATCHES "[][]")
  message("${TEST_NAME}: not run, as CMake's exported targets cannot be imported "
          "from a path that holds brackets")
  return()
endif()

find_and_consume(${here}/find ${installed})
foreach(version IN ITEMS 0.9 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${consumer} -B ${here}/find-${version}
            ${nested} -D RANGE_PREFIX=${installed} -D RANGE_REQUEST=${version}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(status EQUAL 0 OR NOT errors MATCHES "considered but not accepted")
    message(FATAL_ERROR "find_package(range ${version}) was not refused for "
                        "its version:\n${errors}")
  endif()
endforeach()
