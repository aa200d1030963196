# SPDX-License-Identifier: MIT
# Installs the build in BUILD_DIR, whole and by component, checks what each
# install holds, and builds and runs tests/consumer against it through
# pkg-config, then against a moved copy through find_package, and against
# SOURCE_DIR through add_subdirectory.
# Run with cmake -P and BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX (the compiler
# and its own arguments, a list), LAUNCHER, FLAGS, GENERATOR, CONFIG,
# LIBRARY_TYPE, VERSION, SOVERSION, NM and the install folders BINDIR,
# LIBDIR, INCLUDEDIR and MANDIR defined.
cmake_minimum_required(VERSION 3.25)

set(consumer ${SOURCE_DIR}/tests/consumer)
# An install prefix with what pkg-config reads specially: a blank, quotes and
# #, which the .pc file must escape, and a $, which it must leave alone.
set(installed "${WORK_DIR}/o'brien \"in stall\" #1 $x")
set(prefix ${WORK_DIR}/prefix)
# The nested builds' compiler comes as the build's did, CXX="ccache g++" say:
# a list would not survive the lists of arguments below.
list(JOIN CXX " " compiler)
set(ENV{CXX} "${compiler}")
string(REPLACE ";" "\\;" launcher "${LAUNCHER}")
set(toolchain -G ${GENERATOR} "-DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}"
              "-DCMAKE_CXX_FLAGS=${FLAGS}")
set(configure_args ${toolchain} -D CMAKE_BUILD_TYPE=${CONFIG})
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
# g++'s link-time optimisation passes a -L folder on to its linker unquoted,
# which the prefix's name does not survive; the library holds no LTO code.
set(pc_build_flags ${flags})
list(FILTER pc_build_flags EXCLUDE REGEX "^-f(no-)?(fat-)?lto")
file(REMOVE_RECURSE ${WORK_DIR})
# The nested builds are not jobs of a make that may have started this test,
# the installs go where this test says, not to a DESTDIR it inherited, and
# pkg-config neither prefixes a sysroot nor keeps the system folders.
foreach(variable IN ITEMS MAKEFLAGS DESTDIR PKG_CONFIG_SYSROOT_DIR
                          PKG_CONFIG_ALLOW_SYSTEM_CFLAGS
                          PKG_CONFIG_ALLOW_SYSTEM_LIBS)
  unset(ENV{${variable}})
endforeach()

# Runs a configure, build or install step; a failure ends the test.
function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Runs a program that was built or installed here, as the process tests run
# theirs: killed, and the test failed, if it is still running after 5 s.
# Leaves what it wrote in out.
function(run_program out)
  execute_process(COMMAND ${ARGN} TIMEOUT 5 RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
  if(status MATCHES "timeout")
    message(FATAL_ERROR "${ARGN} was still running after 5 s and was killed")
  elseif(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} wrote \"${output}\" and ended with ${status}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Configures tests/consumer in dir with the given arguments, builds it and
# runs it.
function(consume dir)
  run(${CMAKE_COMMAND} -S ${consumer} -B ${dir} ${ARGN})
  run(${CMAKE_COMMAND} --build ${dir} --config ${CONFIG})
  run_program(out ${dir}/consumer)
endfunction()

function(install_to dir)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG}
      --prefix ${dir} ${ARGN})
endfunction()

# Fails unless the list in the variable named found_var holds exactly the
# items that follow, in any order; what names what it lists.
function(expect_same what found_var)
  set(found ${${found_var}})
  set(expected ${ARGN})
  list(SORT found)
  list(SORT expected)
  if(NOT found STREQUAL expected)
    list(JOIN found "\n  " found)
    list(JOIN expected "\n  " expected)
    message(FATAL_ERROR
            "${what} holds\n  ${found}\nbut should hold\n  ${expected}")
  endif()
endfunction()

# Fails unless the files under dir, relative to it, are exactly the expected.
function(expect_files dir)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${dir} ${dir}/*)
  expect_same(${dir} found ${ARGN})
endfunction()

# What a plain install holds, and which component each file belongs to.
string(TOLOWER "${CONFIG}" config)
if(NOT config)
  set(config noconfig)
endif()
set(runtime ${BINDIR}/range ${MANDIR}/man1/range.1)
set(development
    ${INCLUDEDIR}/range_functions.h
    ${LIBDIR}/pkgconfig/range.pc
    ${LIBDIR}/cmake/range/range-config.cmake
    ${LIBDIR}/cmake/range/range-config-version.cmake
    ${LIBDIR}/cmake/range/range-targets.cmake
    ${LIBDIR}/cmake/range/range-targets-${config}.cmake)
if(LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  list(APPEND runtime ${LIBDIR}/librange_functions.so.${VERSION}
                      ${LIBDIR}/librange_functions.so.${SOVERSION})
  list(APPEND development ${LIBDIR}/librange_functions.so)
else()
  list(APPEND development ${LIBDIR}/librange_functions.a)
endif()

# The build tree's files and what each holds, but for this test's own folder
# and ctest's.
function(build_tree_state out)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${BUILD_DIR}/*)
  set(state "")
  foreach(file IN LISTS files)
    cmake_path(IS_PREFIX WORK_DIR "${file}" ours)
    cmake_path(IS_PREFIX ctest_dir "${file}" ctests)
    if(NOT ours AND NOT ctests AND NOT file MATCHES "/install_manifest[^/]*$")
      file(SHA256 "${file}" content)
      # Brackets, as gtest's files have, would upset the list.
      string(REGEX REPLACE "[][]" "?" file "${file}")
      list(APPEND state "${file} ${content}")
    endif()
  endforeach()
  set(${out} "${state}" PARENT_SCOPE)
endfunction()
set(ctest_dir ${BUILD_DIR}/Testing)

message(STATUS "components")
build_tree_state(before)
install_to(${WORK_DIR}/runtime --component Runtime)
expect_files(${WORK_DIR}/runtime ${runtime})
install_to(${WORK_DIR}/development --component Development)
expect_files(${WORK_DIR}/development ${development})
install_to(${installed})
expect_files(${installed} ${runtime} ${development})

message(STATUS "the install manifest, and nothing else written to the build")
file(STRINGS ${BUILD_DIR}/install_manifest.txt manifest)
set(listed ${runtime} ${development})
list(TRANSFORM listed PREPEND "${installed}/")
expect_same(install_manifest.txt manifest ${listed})
build_tree_state(after)
if(NOT before STREQUAL after)
  list(REMOVE_ITEM after ${before})
  list(JOIN after "\n  " after)
  message(FATAL_ERROR "the installs wrote into the build tree:\n  ${after}")
endif()

# The library defines nothing but the three functions: the shared library
# exports nothing else, and the archive holds no other strong symbol that
# could clash with a caller's (weak ones are template code that the
# caller's copies merge with).
message(STATUS "the library's symbols")
if(LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  set(library ${LIBDIR}/librange_functions.so.${VERSION})
  set(nm_args -D --defined-only)
  set(weak "^$")
else()
  set(library ${LIBDIR}/librange_functions.a)
  set(nm_args -g --defined-only)
  set(weak " [VW]$")
endif()
execute_process(
  COMMAND ${NM} ${nm_args} --format=posix ${installed}/${library}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "(^|\n)[^ \n]+ [A-Z]" defined "${symbols}")
set(strong "")
foreach(symbol IN LISTS defined)
  string(STRIP "${symbol}" symbol)
  if(NOT symbol MATCHES "${weak}")
    string(REGEX REPLACE " .$" "" symbol "${symbol}")
    list(APPEND strong ${symbol})
  endif()
endforeach()
expect_same("${library}'s strong symbols" strong
            _Z10getBiggestiii _Z11getSmallestiii _Z8getRangeiii)

message(STATUS "an install prefix that pkg-config cannot name")
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG}
          --prefix "${WORK_DIR}/un\${x}named" --component Development
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
# CMake wraps the message's lines.
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
string(FIND "${errors}" "pkg-config cannot read \${ in a .pc file" refused)
if(status EQUAL 0 OR refused LESS 0)
  message(FATAL_ERROR "an install under a prefix that holds \"\${\" was not "
                      "refused for pkg-config:\n${errors}")
endif()
if(EXISTS "${WORK_DIR}/un\${x}named")
  message(FATAL_ERROR "the refused install wrote files first")
endif()

message(STATUS "the installed program")
run_program(out ${installed}/${BINDIR}/range)
if(NOT out STREQUAL "19\n")
  message(FATAL_ERROR "the installed range wrote \"${out}\"")
endif()
file(STRINGS ${installed}/${MANDIR}/man1/range.1 title REGEX "^\\.TH ")
string(FIND "${title}" "\"range ${VERSION}\"" at)
if(at LESS 0)
  message(FATAL_ERROR "the manual page is not of range ${VERSION}: ${title}")
endif()

# pkg-config, with the build's compiler. -H lists the headers that the
# compiler reads, so that one found elsewhere, in /usr/local/include say,
# cannot stand in for the installed one.
message(STATUS "pkg-config")
find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
function(pkg_config_flags pc_dir out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} ${ARGN}
            ${pkg_config} --cflags --libs range
    OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${pc_flags}" PARENT_SCOPE)
endfunction()
pkg_config_flags(${installed}/${LIBDIR}/pkgconfig pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
set(pc_consumer ${WORK_DIR}/pkg-config/consumer)
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config)
execute_process(
  COMMAND ${CXX} ${pc_build_flags} -std=c++11 -H ${consumer}/consumer.cpp
          ${pc_flags} -o ${pc_consumer}
  ERROR_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the pkg-config build failed:\n${headers}")
endif()
# The headers that consumer.cpp includes itself, as files, so that paths
# are compared whatever "..", "." or symbolic links they hold.
file(REAL_PATH ${installed}/${INCLUDEDIR}/range_functions.h header)
string(REGEX MATCHALL "(^|\n)\\. [^\n]+" included "${headers}")
set(found_header OFF)
foreach(line IN LISTS included)
  string(REGEX REPLACE "^\n?\\. " "" path "${line}")
  # clang escapes quotes there; a path cannot hold a backslash of its own.
  string(REPLACE "\\\"" "\"" path "${path}")
  file(REAL_PATH "${path}" path)
  if(path STREQUAL header)
    set(found_header ON)
  endif()
endforeach()
if(NOT found_header)
  message(FATAL_ERROR "the pkg-config build did not read ${header}:\n"
                      "${headers}")
endif()
# A shared library there is found at run time through the loader's path.
run_program(out ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${installed}/${LIBDIR}
            ${pc_consumer})

# Staged for /usr as a distribution builds its packages, the .pc file names
# /usr, and pkg-config leaves out the system folders as it does for every
# other library there. The system folders are given, as they differ between
# pkg-config's builds.
message(STATUS "pkg-config under /usr, staged with DESTDIR")
set(ENV{DESTDIR} ${WORK_DIR}/stage)
install_to(/usr)
unset(ENV{DESTDIR})
pkg_config_flags(${WORK_DIR}/stage/usr/${LIBDIR}/pkgconfig system_flags
                 PKG_CONFIG_SYSTEM_INCLUDE_PATH=/usr/include
                 PKG_CONFIG_SYSTEM_LIBRARY_PATH=/usr/${LIBDIR})
if(NOT system_flags STREQUAL "-lrange_functions")
  message(FATAL_ERROR "pkg-config --cflags --libs range under /usr gave "
                      "\"${system_flags}\", not \"-lrange_functions\"")
endif()

# Installed at one prefix and used from another: the CMake package may not
# remember where it was installed.
file(RENAME ${installed} ${prefix})

message(STATUS "find_package")
set(find_args ${configure_args} -D CMAKE_PREFIX_PATH=${prefix}
              -D RANGE_INCLUDE_DIR=${prefix}/${INCLUDEDIR})
consume(${WORK_DIR}/find ${find_args})
# Not one installed on this machine, which would hide a broken package here.
file(STRINGS ${WORK_DIR}/find/CMakeCache.txt found REGEX "^range_DIR:")
string(FIND "${found}" "=${prefix}/" at)
if(at LESS 0)
  message(FATAL_ERROR "found another range: ${found}")
endif()

message(STATUS "find_package from CMake 3.22")
consume(${WORK_DIR}/find-3.22 ${find_args} -D PRETEND_CMAKE_VERSION=3.22.0)

message(STATUS "find_package refuses another major version")
foreach(version IN ITEMS 0.9 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/find-${version}
            ${find_args} -D RANGE_REQUEST=${version}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(status EQUAL 0 OR NOT errors MATCHES "considered but not accepted")
    message(FATAL_ERROR "find_package(range ${version}) was not refused for "
                        "its version:\n${errors}")
  endif()
endforeach()

# As a subproject, range leaves the parent's build type and target names
# alone, and builds neither tests nor benchmarks, though the parent asks for
# its own. It builds under the parent's strict warnings, and its shared
# library exports the functions though the parent hides what it does not
# mark for export.
message(STATUS "add_subdirectory")
set(parent -D RANGE_SOURCE_DIR=${SOURCE_DIR} -D BUILD_TESTING=ON
           -D RANGE_BENCHMARKS=ON -D STRICT_PARENT=ON
           -D BUILD_SHARED_LIBS=ON -D CMAKE_CXX_VISIBILITY_PRESET=hidden
           -D CMAKE_VISIBILITY_INLINES_HIDDEN=ON
           "-DCMAKE_CXX_FLAGS=${FLAGS} -fvisibility=hidden")
consume(${WORK_DIR}/subdirectory ${toolchain} ${parent})
file(STRINGS ${WORK_DIR}/subdirectory/CMakeCache.txt build_type
     REGEX "^CMAKE_BUILD_TYPE:")
if(build_type MATCHES "=.")
  message(FATAL_ERROR "range as a subproject set ${build_type}")
endif()
foreach(dir IN ITEMS tests bench)
  if(EXISTS ${WORK_DIR}/subdirectory/range/${dir})
    message(FATAL_ERROR "range as a subproject configured its ${dir}")
  endif()
endforeach()
run(${CMAKE_COMMAND} --install ${WORK_DIR}/subdirectory --config ${CONFIG}
    --prefix ${WORK_DIR}/subdirectory-installed)
if(EXISTS ${WORK_DIR}/subdirectory-installed)
  message(FATAL_ERROR "range as a subproject installed itself unasked")
endif()
