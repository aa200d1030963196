# SPDX-License-Identifier: MIT
# An install that is moved, or unpacked elsewhere from an archive, is found
# where it is now: by pkg-config, whose range.pc finds the prefix from its
# own folder, and by find_package, whose package may not remember where it
# was installed. The install test has moved this one.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# pkg-config cannot read a quote in the .pc file's own folder, so there the
# file names the prefix, and cannot move; CMake's exported targets look for
# their configurations with file(GLOB), which reads brackets as a pattern.
if(WORK_DIR MATCHES "['\"]" AND WORK_DIR MATCHES "[][]")
  message("${TEST_NAME}: not run, as the build folder's path holds a quote and "
          "brackets")
  return()
endif()

if(WORK_DIR MATCHES "['\"]")
  message(STATUS "pkg-config after a move: not run, as the path holds a "
                 "quote")
else()
  foreach(variable IN ITEMS includedir libdir)
    pkg_config(${moved}/${LIBDIR}/pkgconfig value --variable=${variable})
    # Blanks come escaped, as in the flags.
    separate_arguments(value UNIX_COMMAND "${value}")
    string(TOUPPER ${variable} dir)
    file(REAL_PATH "${value}" value)
    file(REAL_PATH "${moved}/${${dir}}" expected)
    if(NOT value STREQUAL expected)
      message(FATAL_ERROR "after a move, pkg-config's ${variable} is "
                          "\"${value}\", not ${expected}")
    endif()
  endforeach()
endif()
if(WORK_DIR MATCHES "[][]")
  message(STATUS "find_package after a move: not run, as the path holds "
                 "brackets")
else()
  find_and_consume(${here}/find ${moved})
endif()
