# SPDX-License-Identifier: MIT
# An install that is moved, or unpacked elsewhere from an archive, is found
# where it is now by find_package: the CMake package may not remember where
# it was installed. scratch_installs has moved this one.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

if(absolute)
  not_run("${staged_reason}, and none is moved")
endif()
find_package_can_read()

find_and_consume(${test_dir} ${moved_install} ${moved_install}/${INCLUDEDIR})
