# SPDX-License-Identifier: MIT
# range.pc names the folders that the install put the header and the
# library in. Builds and runs tests/consumer through pkg-config alone, with
# the build's compiler and flags, against the install whose prefix
# pkg-config reads specially. Staged for /usr, range.pc names /usr, so that
# pkg-config leaves out the system folders there, as for every other
# library.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

path_on_disk(pc_dir ${full_install} ${LIBDIR}/pkgconfig)
foreach(dir IN ITEMS INCLUDEDIR LIBDIR)
  string(TOLOWER ${dir} variable)
  pkg_config(${pc_dir} value --variable=${variable})
  if(IS_ABSOLUTE "${${dir}}" OR IS_ABSOLUTE "${LIBDIR}")
    # Where the install names it, not where it is staged: range.pc, outside
    # the prefix, names that too.
    path_in_manifest(expected ${full_install} ${${dir}})
  else()
    # Where the prefix is now, which range.pc finds from its own folder.
    path_on_disk(expected ${full_install} ${${dir}})
    file(REAL_PATH "${expected}" expected)
    file(REAL_PATH "${value}" value)
  endif()
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "pkg-config's ${variable} is \"${value}\", not "
                        "${expected}")
  endif()
endforeach()
if(absolute_package)
  message("${TEST_NAME}: no program is built, as ${package_reason}")
  return()
endif()

path_on_disk(include_dir ${full_install} ${INCLUDEDIR})
path_on_disk(lib_dir ${full_install} ${LIBDIR})
pkg_config_consume(${test_dir} ${pc_dir} ${include_dir} ${lib_dir})

# The system folders are given, as they differ between pkg-config's builds.
set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} /usr/include)
set(ENV{PKG_CONFIG_SYSTEM_LIBRARY_PATH} /usr/${LIBDIR})
path_on_disk(pc_dir ${usr_install} ${LIBDIR}/pkgconfig)
pkg_config(${pc_dir} system_flags --cflags --libs)
if(NOT system_flags STREQUAL "-l${library_name}")
  list(JOIN system_flags " " system_flags)
  message(FATAL_ERROR "pkg-config --cflags --libs range under /usr gave "
                      "\"${system_flags}\", not \"-l${library_name}\"")
endif()
