# SPDX-License-Identifier: MIT
# An install that is moved, or unpacked elsewhere from an archive, is found
# where it is now by pkg-config: range.pc finds the prefix from its own
# folder. scratch_installs has moved this one.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

if(absolute)
  not_run("${staged_reason}, and none is moved")
endif()

# pkg-config cannot read a quote in the .pc file's own folder, so there the
# file names the prefix, and cannot move.
not_run_where("${WORK_DIR}" "['\"]" "the build folder's path holds a quote")

foreach(variable IN ITEMS includedir libdir)
  pkg_config(${moved_install}/${LIBDIR}/pkgconfig value --variable=${variable})
  string(TOUPPER ${variable} dir)
  file(REAL_PATH "${value}" value)
  file(REAL_PATH "${moved_install}/${${dir}}" expected)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "after a move, pkg-config's ${variable} is "
                        "\"${value}\", not ${expected}")
  endif()
endforeach()
