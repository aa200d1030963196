# SPDX-License-Identifier: MIT
# What the package tests share, beside tests/common.cmake: the scratch
# prefixes that the install test fills, the files each install holds, and
# the steps that build tests/consumer with the build's compiler and flags.
include(${CMAKE_CURRENT_LIST_DIR}/../common.cmake)

# A prefix with what pkg-config reads specially: a blank, quotes and #,
# which the .pc file must escape, and a $, which it must leave alone.
set(installed "${WORK_DIR}/o'brien \"in stall\" #1 $x")
# An install that the install test moves here once it is made.
set(moved ${WORK_DIR}/moved)
set(stage ${WORK_DIR}/stage)
set(manifests install_manifest.txt install_manifest_Runtime.txt
              install_manifest_Development.txt)
# Where the install test keeps the build folder's own manifests, and each
# that its installs wrote.
set(kept ${WORK_DIR}/kept-manifests)
set(written ${WORK_DIR}/written-manifests)
# pkg-config neither prefixes a sysroot nor keeps the system folders.
foreach(variable IN ITEMS PKG_CONFIG_SYSROOT_DIR PKG_CONFIG_ALLOW_SYSTEM_CFLAGS
                          PKG_CONFIG_ALLOW_SYSTEM_LIBS)
  unset(ENV{${variable}})
endforeach()

# The library's files by the names that the documents give and users write
# in their builds, with the configuration's postfix (CMAKE_<CONFIG>_POSTFIX).
set(library_name range_functions${POSTFIX})
set(shared OFF)
if(LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  set(shared ON)
  set(library_linker_file lib${library_name}.so)
  set(library_file lib${library_name}.so.1.0)
  set(library_soname_file lib${library_name}.so.1)
else()
  set(library_linker_file lib${library_name}.a)
endif()

# The files of each component, relative to the prefix.
string(TOLOWER "${CONFIG}" config)
set(runtime ${BINDIR}/range ${MANDIR}/man1/range.1)
set(development
    ${INCLUDEDIR}/range_functions.h
    ${LIBDIR}/pkgconfig/range.pc
    ${LIBDIR}/cmake/range/range-config.cmake
    ${LIBDIR}/cmake/range/range-config-version.cmake
    ${LIBDIR}/cmake/range/range-targets.cmake
    ${LIBDIR}/cmake/range/range-targets-${config}.cmake
    ${LIBDIR}/${library_linker_file})
if(shared)
  list(APPEND runtime ${LIBDIR}/${library_file} ${LIBDIR}/${library_soname_file})
endif()

# Configures tests/consumer in dir with the given arguments, builds it and
# runs its programs, which fail on a wrong answer.
function(consume dir)
  file(REMOVE_RECURSE ${dir})
  run(${CMAKE_COMMAND} -S ${consumer} -B ${dir} ${nested}
      -D RANGE_EXPECTED_VERSION=${VERSION} ${ARGN})
  run(${CMAKE_COMMAND} --build ${dir} --config ${CONFIG})
  run_program(out ${dir}/consumer)
  if(EXISTS ${dir}/host)
    run_program(out ${dir}/host)
  endif()
endfunction()

# Builds tests/consumer against the installed package in prefix, through
# find_package, and from there only: a cross toolchain's sysroot is not
# put in front of it.
function(find_and_consume dir prefix)
  consume(${dir} -D RANGE_PREFIX=${prefix}
          -D RANGE_INCLUDE_DIR=${prefix}/${INCLUDEDIR} ${ARGN})
endfunction()

# Sets out to pkg-config's output for range.pc in pc_dir, with the options
# given.
function(pkg_config pc_dir out)
  find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
  execute_process(COMMAND ${pkg_config} ${ARGN} range RESULT_VARIABLE status
                  OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config ${ARGN} could not read ${pc_dir}/range.pc")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Sets out to what dir holds, relative to it: its files and folders, or with
# RECURSE every file below it. file(GLOB) would read brackets in dir as a
# pattern.
function(files_in out dir)
  string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${dir}")
  if(ARGN STREQUAL "RECURSE")
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${dir}
         "${pattern}/*")
  else()
    file(GLOB found RELATIVE ${dir} "${pattern}/*")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# CMake's exported targets look for their configurations with file(GLOB),
# which reads brackets in their path as a pattern.
set(brackets "[][]")
set(cmake_brackets "CMake's exported targets cannot be imported from a path \
that holds brackets")
