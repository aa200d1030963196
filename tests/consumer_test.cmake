# SPDX-License-Identifier: MIT
# Installs the build in BUILD_DIR, whole and by component, checks what each
# install holds, and builds and runs tests/consumer against it through
# pkg-config, also after moving it, then against a moved copy through
# find_package, and against SOURCE_DIR through add_subdirectory.
# Run with cmake -P and BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX (the compiler
# and its own arguments, a list), LAUNCHER, GENERATOR, CONFIG, LIBRARY_TYPE,
# VERSION, SOVERSION, NM, READELF and the install folders BINDIR, LIBDIR,
# INCLUDEDIR and MANDIR defined, and the build's flags and toolchain
# settings under their own names (CMAKE_CXX_FLAGS, CMAKE_CXX_FLAGS_RELEASE,
# CMAKE_EXE_LINKER_FLAGS, CMAKE_TOOLCHAIN_FILE and so on).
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
# The nested builds get the build's flags for this configuration and its
# toolchain, and so does the compile that pkg-config's flags are tried with,
# so that their code links with the build's: sanitizers in
# CMAKE_CXX_FLAGS_DEBUG, say.
string(TOUPPER "${CONFIG}" config_upper)
set(toolchain -G ${GENERATOR} "-DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}")
foreach(variable IN ITEMS CMAKE_CXX_FLAGS_${config_upper}
                          CMAKE_EXE_LINKER_FLAGS
                          CMAKE_EXE_LINKER_FLAGS_${config_upper}
                          CMAKE_SHARED_LINKER_FLAGS
                          CMAKE_SHARED_LINKER_FLAGS_${config_upper}
                          CMAKE_TOOLCHAIN_FILE CMAKE_SYSROOT)
  if(DEFINED ${variable})
    list(APPEND toolchain "-D${variable}=${${variable}}")
  endif()
endforeach()
set(configure_args ${toolchain} "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
                   -D CMAKE_BUILD_TYPE=${CONFIG})
set(pc_build_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config_upper}} \
${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config_upper}}")
separate_arguments(pc_build_flags UNIX_COMMAND "${pc_build_flags}")
if(CMAKE_SYSROOT)
  list(APPEND pc_build_flags "--sysroot=${CMAKE_SYSROOT}")
endif()
# g++'s link-time optimisation passes a -L folder on to its linker unquoted,
# which the prefix's name does not survive; the library holds no LTO code.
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

# The installs below write the build folder's install manifests, which are
# its user's: they are kept here, and put back when the test ends, but for
# a kill at its time limit.
set(manifests install_manifest.txt install_manifest_Runtime.txt
              install_manifest_Development.txt)
set(kept ${WORK_DIR}/kept-manifests)
file(MAKE_DIRECTORY ${kept})
foreach(manifest IN LISTS manifests)
  if(EXISTS ${BUILD_DIR}/${manifest})
    file(COPY_FILE ${BUILD_DIR}/${manifest} ${kept}/${manifest})
  endif()
endforeach()
function(restore_manifests)
  foreach(manifest IN LISTS manifests)
    if(EXISTS ${kept}/${manifest})
      file(COPY_FILE ${kept}/${manifest} ${BUILD_DIR}/${manifest})
    else()
      file(REMOVE ${BUILD_DIR}/${manifest})
    endif()
  endforeach()
endfunction()

# Ends the test with a message, the manifests put back first.
function(fail)
  restore_manifests()
  list(JOIN ARGN "" text)
  message(FATAL_ERROR "${text}")
endfunction()

# A folder's path as a pattern for file(GLOB) that matches it alone: its
# brackets and wildcards taken as they stand.
function(glob_escape path out)
  string(REGEX REPLACE "([][*?])" "[\\1]" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Runs a configure, build or install step; a failure ends the test.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    fail("${command} ended with ${status}")
  endif()
endfunction()

# Runs a program that was built or installed here, as the process tests run
# theirs: killed, and the test failed, if it is still running after 5 s.
# Leaves what it wrote in out.
function(run_program out)
  execute_process(COMMAND ${ARGN} TIMEOUT 5 RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
  if(status MATCHES "timeout")
    fail("${ARGN} was still running after 5 s and was killed")
  elseif(NOT status EQUAL 0)
    fail("${ARGN} wrote \"${output}\" and ended with ${status}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Configures tests/consumer in dir with the given arguments, builds it and
# runs its programs.
function(consume dir)
  run(${CMAKE_COMMAND} -S ${consumer} -B ${dir} ${ARGN})
  run(${CMAKE_COMMAND} --build ${dir} --config ${CONFIG})
  run_program(out ${dir}/consumer)
  if(EXISTS ${dir}/host)
    run_program(out ${dir}/host)
  endif()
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
  if(NOT "${found}" STREQUAL "${expected}")
    list(JOIN found "\n  " found)
    list(JOIN expected "\n  " expected)
    fail("${what} holds\n  ${found}\nbut should hold\n  ${expected}")
  endif()
endfunction()

# Fails unless the files under dir, relative to it, are exactly the expected.
function(expect_files dir)
  glob_escape(${dir} pattern)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${dir} ${pattern}/*)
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
  set(library librange_functions.so.${VERSION})
  list(APPEND runtime ${LIBDIR}/${library}
                      ${LIBDIR}/librange_functions.so.${SOVERSION})
  list(APPEND development ${LIBDIR}/librange_functions.so)
else()
  set(library librange_functions.a)
  list(APPEND development ${LIBDIR}/${library})
endif()

# The build tree's files and what each holds, but for this test's own folder
# and ctest's.
function(build_tree_state out)
  glob_escape(${BUILD_DIR} pattern)
  file(GLOB_RECURSE files LIST_DIRECTORIES false ${pattern}/*)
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
install_to(${installed} --strip)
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
  fail("the installs wrote into the build tree:\n  ${after}")
endif()

message(STATUS "an install prefix that cannot be named")
foreach(name IN ITEMS "un\${x}named" "back\\slash")
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG}
            --prefix "${WORK_DIR}/${name}" --component Development
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  # CMake wraps the message's lines.
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  string(FIND "${errors}" "so range cannot be installed under ${WORK_DIR}/"
         refused)
  if(status EQUAL 0 OR refused LESS 0)
    fail("an install under ${name} was not refused:\n${errors}")
  endif()
endforeach()
# CMake, which reads a backslash as a separator, would have made "back".
foreach(made IN ITEMS "un\${x}named" back)
  if(EXISTS "${WORK_DIR}/${made}")
    fail("a refused install created ${WORK_DIR}/${made}")
  endif()
endforeach()

# The library defines nothing but the three functions, not even weak
# template code, which could otherwise clash with a caller's or be taken for
# it, and takes nothing from the C++ runtime, so that a program that links
# it gets no streams or start-up code of the library's, whatever C++ library
# it uses. The shared library exports nothing else, and needs no C++
# library.
message(STATUS "the library's symbols and dependencies")
set(nm_args --format=posix ${library})
if(LIBRARY_TYPE STREQUAL "SHARED_LIBRARY")
  list(PREPEND nm_args -D)
endif()
# nm run in the library's folder names no other folder in its output.
function(library_symbols out)
  execute_process(
    COMMAND ${NM} ${ARGN} ${nm_args} WORKING_DIRECTORY ${installed}/${LIBDIR}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("${NM} could not read ${installed}/${LIBDIR}/${library}")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n]+ [A-Za-z]" symbols "${symbols}")
  # Without the version that a shared library's references name.
  list(TRANSFORM symbols REPLACE "^\n?([^ @]+)[^ ]* .$" "\\1")
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()
# Left out: what clang's -fsanitize=function adds beside every function, the
# type information of int(int, int, int), weak, and the C++ runtime's class
# of it; and glibc's exit handlers.
library_symbols(defined -g --defined-only)
list(FILTER defined EXCLUDE REGEX "^_ZT[IS]FiiiiE$")
expect_same("${library}'s global symbols" defined
            _Z10getBiggestiii _Z11getSmallestiii _Z8getRangeiii)
library_symbols(undefined --undefined-only)
set(function_sanitizer _ZTVN10__cxxabiv120__function_type_infoE)
list(FIND undefined ${function_sanitizer} function_sanitized)
list(FILTER undefined INCLUDE REGEX "^(_Z|__gxx_|__cxa_|__dynamic_cast$)")
list(FILTER undefined EXCLUDE REGEX
     "^(${function_sanitizer}|__cxa_(atexit|finalize|thread_atexit_impl))$")
expect_same("what ${library} takes from the C++ runtime" undefined)
if(LIBRARY_TYPE STREQUAL "SHARED_LIBRARY" AND function_sanitized LESS 0)
  execute_process(
    COMMAND ${READELF} --dynamic ${installed}/${LIBDIR}/${library}
    OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  string(REGEX MATCHALL "Shared library: \\[[^]\n]*\\]" needed "${dynamic}")
  list(FILTER needed INCLUDE REGEX "lib(std)?c\\+\\+")
  if(NOT status EQUAL 0 OR needed)
    fail("${library} needs a C++ library, or ${READELF} could not read it: "
         "${needed}")
  endif()
endif()

message(STATUS "the installed program")
run_program(out ${installed}/${BINDIR}/range)
if(NOT out STREQUAL "19\n")
  fail("the installed range wrote \"${out}\"")
endif()
# install --strip left no symbol table.
execute_process(COMMAND ${NM} ${installed}/${BINDIR}/range
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT symbols STREQUAL "")
  fail("install --strip left the program unstripped (${NM} ended with "
       "${status})")
endif()
file(STRINGS ${installed}/${MANDIR}/man1/range.1 title REGEX "^\\.TH ")
string(FIND "${title}" "\"range ${VERSION}\"" at)
if(at LESS 0)
  fail("the manual page is not of range ${VERSION}: ${title}")
endif()

# pkg-config, with the build's compiler. -H lists the headers that the
# compiler reads, so that one found elsewhere, in /usr/local/include say,
# cannot stand in for the installed one.
find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
function(pkg_config_flags pc_dir out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir} ${ARGN}
            ${pkg_config} --cflags --libs range
    OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("pkg-config could not read ${pc_dir}/range.pc")
  endif()
  set(${out} "${pc_flags}" PARENT_SCOPE)
endfunction()
# Builds and runs tests/consumer against the install in dir through
# pkg-config alone.
function(pkg_config_consume dir)
  pkg_config_flags(${dir}/${LIBDIR}/pkgconfig pc_flags)
  separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
  set(pc_consumer ${dir}-consumer)
  execute_process(
    COMMAND ${CXX} ${pc_build_flags} -std=c++11 -H ${consumer}/consumer.cpp
            ${pc_flags} -o ${pc_consumer}
    ERROR_VARIABLE headers RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    fail("the pkg-config build failed:\n${headers}")
  endif()
  # The headers that consumer.cpp includes itself, as files, so that paths
  # are compared whatever "..", "." or symbolic links they hold.
  file(REAL_PATH ${dir}/${INCLUDEDIR}/range_functions.h header)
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
    fail("the pkg-config build did not read ${header}:\n${headers}")
  endif()
  # A shared library there is found at run time through the loader's path.
  run_program(out ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${dir}/${LIBDIR}
              ${pc_consumer})
endfunction()

message(STATUS "pkg-config")
pkg_config_consume(${installed})

# An install that is moved, or unpacked elsewhere from an archive, is found
# where it is now. pkg-config cannot read a quote in the .pc file's own
# folder, so there the file names the prefix, which then cannot move.
if(WORK_DIR MATCHES "['\"]")
  message(STATUS "pkg-config after a move: not checked, as the build "
                 "folder's path holds a quote")
else()
  message(STATUS "pkg-config after a move")
  install_to(${WORK_DIR}/relocatable)
  file(RENAME ${WORK_DIR}/relocatable ${WORK_DIR}/moved)
  pkg_config_consume(${WORK_DIR}/moved)
endif()

# Staged for /usr as a distribution builds its packages, the .pc file names
# /usr, and pkg-config leaves out the system folders as it does for every
# other library there. The system folders are given, as they differ between
# pkg-config's builds.
message(STATUS "pkg-config under /usr, staged with DESTDIR")
set(ENV{DESTDIR} ${WORK_DIR}/stage)
install_to(/usr)
unset(ENV{DESTDIR})
# The last install from the build folder.
restore_manifests()
pkg_config_flags(${WORK_DIR}/stage/usr/${LIBDIR}/pkgconfig system_flags
                 PKG_CONFIG_SYSTEM_INCLUDE_PATH=/usr/include
                 PKG_CONFIG_SYSTEM_LIBRARY_PATH=/usr/${LIBDIR})
if(NOT system_flags STREQUAL "-lrange_functions")
  fail("pkg-config --cflags --libs range under /usr gave \"${system_flags}\", "
       "not \"-lrange_functions\"")
endif()

# Installed at one prefix and used from another: the CMake package may not
# remember where it was installed.
file(RENAME ${installed} ${prefix})

set(find_args ${configure_args} -D CMAKE_PREFIX_PATH=${prefix}
              -D RANGE_INCLUDE_DIR=${prefix}/${INCLUDEDIR})
# The targets file that CMake exports looks for its configurations with
# file(GLOB), which reads brackets in its own path as a pattern.
if(WORK_DIR MATCHES "[][]")
  message(STATUS "find_package: not checked, as CMake's exported targets "
                 "cannot be imported from a path that holds brackets")
else()
  message(STATUS "find_package")
  consume(${WORK_DIR}/find ${find_args})
  # Not one installed on this machine, which would hide a broken package here.
  file(STRINGS ${WORK_DIR}/find/CMakeCache.txt found REGEX "^range_DIR:")
  string(FIND "${found}" "=${prefix}/" at)
  if(at LESS 0)
    fail("found another range: ${found}")
  endif()

  message(STATUS "find_package as CMake 3.22 would, which skips file sets")
  consume(${WORK_DIR}/find-3.22 ${find_args} -D PRETEND_CMAKE_VERSION=3.22.0)
endif()

message(STATUS "find_package refuses another major version")
foreach(version IN ITEMS 0.9 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/find-${version}
            ${find_args} -D RANGE_REQUEST=${version}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(status EQUAL 0 OR NOT errors MATCHES "considered but not accepted")
    fail("find_package(range ${version}) was not refused for its version:\n"
         "${errors}")
  endif()
endforeach()

# As a subproject, range leaves the parent's build type and target names
# alone, makes no program, and builds neither tests nor benchmarks, though
# the parent asks for its own. It builds under the parent's strict warnings
# and hidden visibility: its shared library still exports the functions,
# and its static one, held in a plugin, leaves them hidden, so that they
# stay apart from a program's functions of the same names.
foreach(type IN ITEMS shared static)
  message(STATUS "add_subdirectory, ${type}")
  set(shared OFF)
  if(type STREQUAL "shared")
    set(shared ON)
  endif()
  set(dir ${WORK_DIR}/subdirectory-${type})
  consume(${dir} ${toolchain} -D RANGE_SOURCE_DIR=${SOURCE_DIR}
          -D BUILD_TESTING=ON -D RANGE_BENCHMARKS=ON -D STRICT_PARENT=ON
          -D BUILD_SHARED_LIBS=${shared} -D CMAKE_CXX_VISIBILITY_PRESET=hidden
          -D CMAKE_VISIBILITY_INLINES_HIDDEN=ON
          "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} -fvisibility=hidden")
  if(NOT shared AND NOT EXISTS ${dir}/host)
    fail("the parent with a static range built no host program")
  endif()
  file(STRINGS ${dir}/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
  if(build_type MATCHES "=.")
    fail("range as a subproject set ${build_type}")
  endif()
  foreach(subdir IN ITEMS tests bench)
    if(EXISTS ${dir}/range/${subdir})
      fail("range as a subproject configured its ${subdir}")
    endif()
  endforeach()
  run(${CMAKE_COMMAND} --install ${dir} --config ${CONFIG}
      --prefix ${dir}-installed)
  if(EXISTS ${dir}-installed)
    fail("range as a subproject installed itself unasked")
  endif()
endforeach()
