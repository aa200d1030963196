# SPDX-License-Identifier: MIT
# Builds and runs tests/consumer against the installed CMake package, under
# the prefix whose name pkg-config reads specially, and checks that
# find_package refuses another major version.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(absolute)
  not_run("${staged_reason}")
endif()

not_run_where("${WORK_DIR}" "${brackets}" "${cmake_brackets}")

find_and_consume(${here}/find ${installed} ${installed}/${INCLUDEDIR})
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
