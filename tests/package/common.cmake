# SPDX-License-Identifier: MIT
# What the package tests share: the build's settings (SETTINGS, written by
# tests/CMakeLists.txt), the scratch prefixes that the install test fills,
# the files each install holds, and the steps that build tests/consumer.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

set(consumer ${SOURCE_DIR}/tests/consumer)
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
# This test's own folder, made anew; tests that run at once write nowhere
# else but where the install test puts them.
set(here ${WORK_DIR}/${TEST_NAME})
file(REMOVE_RECURSE ${here})
file(MAKE_DIRECTORY ${here})

# Tools' messages and formats as the checks read them; the nested builds are
# not jobs of a make that started the tests, and install where they are
# told, not to an inherited DESTDIR; pkg-config neither prefixes a sysroot
# nor keeps the system folders.
set(ENV{LC_ALL} C)
foreach(variable IN ITEMS MAKEFLAGS DESTDIR PKG_CONFIG_SYSROOT_DIR
                          PKG_CONFIG_ALLOW_SYSTEM_CFLAGS
                          PKG_CONFIG_ALLOW_SYSTEM_LIBS)
  unset(ENV{${variable}})
endforeach()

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
    ${LIBDIR}/${LIBRARY_LINKER_FILE})
if(LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  list(APPEND runtime ${LIBDIR}/${LIBRARY_FILE} ${LIBDIR}/${LIBRARY_SONAME_FILE})
endif()

# The nested builds: the build's generator, make program, compiler, launcher,
# toolchain and this configuration's flags, so that their code links with
# the build's.
list(JOIN CXX " " compiler)
set(ENV{CXX} "${compiler}")
string(REPLACE ";" "\\;" launcher "${LAUNCHER}")
set(nested -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
           "-DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}" ${TOOLCHAIN})
list(APPEND nested ${FLAGS_ARGS})
if(MULTI_CONFIG)
  list(APPEND nested -DCMAKE_CONFIGURATION_TYPES=${CONFIG})
else()
  list(APPEND nested -DCMAKE_BUILD_TYPE=${CONFIG})
endif()

# Ends the test, naming the command, if it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} ended with ${status}")
  endif()
endfunction()

# Runs a program that was built or installed here, as the process tests run
# theirs: killed, and the test failed, if it is still running after 5 s.
# Leaves what it wrote in out.
function(run_program out)
  execute_process(COMMAND ${ARGN} TIMEOUT 5 RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} wrote \"${output}\" and ended with ${status}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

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

# Ends the test as not run, which ctest reports as a skip, where path
# matches pattern: a path that a tool the test needs cannot take.
macro(not_run_where path pattern reason)
  if("${path}" MATCHES "${pattern}")
    message("${TEST_NAME}: not run, as ${reason}")
    return()
  endif()
endmacro()
# CMake's exported targets look for their configurations with file(GLOB),
# which reads brackets in their path as a pattern.
set(brackets "[][]")
set(cmake_brackets "CMake's exported targets cannot be imported from a path \
that holds brackets")
