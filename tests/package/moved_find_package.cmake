# SPDX-License-Identifier: MIT
# An install that is moved, or unpacked elsewhere from an archive, is found
# where it is now by find_package: the CMake package may not remember where
# it was installed. The install test has moved this one.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# CMake's exported targets look for their configurations with file(GLOB),
# which reads brackets in their path as a pattern.
if(WORK_DIR MATCHES "[][]")
  message("${TEST_NAME}: not run, as CMake's exported targets cannot be "
          "imported from a path that holds brackets")
  return()
endif()

find_and_consume(${here} ${moved})
