# SPDX-License-Identifier: MIT
# What runs before project(): the version, which project() takes, and the
# note of a CMAKE_INSTALL_LIBDIR that the user gave, made before anything of
# range's can set one.

# The version is written once, in the header, for code to check as well.
set(range_version "")
foreach(part IN ITEMS MAJOR MINOR PATCH)
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/range_functions.h range_version_part
       REGEX "^#define RANGE_VERSION_${part} [0-9]+$")
  if(NOT range_version_part MATCHES "^#define RANGE_VERSION_${part} ([0-9]+)$")
    message(FATAL_ERROR "range_functions.h has no single line "
                        "\"#define RANGE_VERSION_${part} <number>\"")
  endif()
  list(APPEND range_version "${CMAKE_MATCH_1}")
endforeach()
list(JOIN range_version . range_version)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             range_functions.h)

# Whether the user gave CMAKE_INSTALL_LIBDIR, as the tests ask: the README's
# find_package must find the folder that range chooses, not one of the
# user's. A value here is the user's, unless it is the one that range chose
# on an earlier run (RANGE_CHOSEN_LIBDIR, recorded after GNUInstallDirs).
set(range_libdir_given OFF)
if(DEFINED CMAKE_INSTALL_LIBDIR AND (NOT DEFINED RANGE_CHOSEN_LIBDIR
   OR NOT CMAKE_INSTALL_LIBDIR STREQUAL RANGE_CHOSEN_LIBDIR))
  set(range_libdir_given ON)
endif()
