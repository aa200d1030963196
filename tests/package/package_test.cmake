# SPDX-License-Identifier: MIT
# What the package tests share, beside tests/script_test.cmake: the scratch
# prefixes that the scratch_installs test fills, the files each install
# holds, and the steps that build tests/consumer with the build's compiler
# and flags.
include(${CMAKE_CURRENT_LIST_DIR}/../script_test.cmake)

# An absolute install folder, as Nix and Gentoo give them, is written where
# it points, whatever the prefix. Where there is one, each install is staged
# in its scratch folder as DESTDIR, for the prefix /opt/range, and none is
# moved. Where it is the library's or the header's, the package and range.pc
# name it, not the staged one, so nothing builds against them.
set(absolute "")
set(absolute_package "")
foreach(dir IN ITEMS BINDIR LIBDIR INCLUDEDIR MANDIR)
  if(IS_ABSOLUTE "${${dir}}")
    list(APPEND absolute CMAKE_INSTALL_${dir})
    if(dir MATCHES "^(LIB|INCLUDE)DIR$")
      list(APPEND absolute_package CMAKE_INSTALL_${dir})
    endif()
  endif()
endforeach()
list(JOIN absolute ", " absolute)
list(JOIN absolute_package " and " absolute_package)
set(staged_reason "the installs are staged in a DESTDIR, for the absolute \
${absolute}")
set(package_reason "the package and range.pc name the absolute \
${absolute_package}, which the staged install is not in (absolute_dirs builds \
against a real install)")
# CMake's exported targets look for their configurations with file(GLOB),
# which reads brackets in their path as a pattern.
set(brackets "[][]")
set(cmake_brackets "CMake's exported targets cannot be imported from a path \
that holds brackets")

# Ends a test that finds an install with find_package where find_package
# cannot: where the path holds brackets, and where, given a prefix, it does
# not look in LIBDIR (tests/CMakeLists.txt). The last is a skip where the
# user gave that LIBDIR, and a failure where range chose it, as the
# README's find_package would then not find range installed. Call it from
# the script itself.
macro(find_package_can_read)
  not_run_where("${WORK_DIR}" "${brackets}" "${cmake_brackets}")
  if(NOT LIBDIR_SEARCHED)
    set(unsearched "find_package here does not look in <prefix>/${LIBDIR} \
(Debian's and Arch's CMake leave out lib64)")
    if(LIBDIR_GIVEN)
      not_run("${unsearched}, the CMAKE_INSTALL_LIBDIR given")
    endif()
    message(FATAL_ERROR "${unsearched}, where range installs the library "
                        "when no CMAKE_INSTALL_LIBDIR is given")
  endif()
endmacro()

# FetchContent reads brackets in the source tree's path as a pattern, and
# then finds no tree there. Call it from the script itself.
macro(fetchcontent_can_read)
  not_run_where("${SOURCE_DIR}" "${brackets}"
                "FetchContent cannot take a source tree from a path that holds brackets")
endmacro()

# pkgconf escapes each byte of a non-ASCII character in its output, which
# Meson then fails to decode. Call it from the script itself.
macro(meson_can_read_pkg_config)
  not_run_where("${WORK_DIR}" "[^ -~]"
                "Meson cannot read pkg-config's flags for a non-ASCII path")
endmacro()

# A version of the major version before this one, and the next major
# version, which find_package must refuse.
string(REGEX MATCH "^[0-9]+" major "${VERSION}")
math(EXPR next_major "${major} + 1")
set(refused_versions ${next_major})
if(major GREATER 0)
  math(EXPR previous_major "${major} - 1")
  list(PREPEND refused_versions ${previous_major}.9)
endif()

# A prefix with what pkg-config reads specially: a blank, quotes and #,
# which the .pc file must escape, and a $, which it must leave alone. Where
# the installs are staged, the prefix is /opt/range, and range.pc, which
# then finds it from its own folder, cannot take a quote there.
set(full_install "${WORK_DIR}/o'brien \"in stall\" #1 $x")
if(absolute)
  set(full_install ${WORK_DIR}/installed)
endif()
# An install that the scratch_installs test moves here once it is made, and
# one staged for the prefix /usr.
set(moved_install ${WORK_DIR}/moved)
set(usr_install ${WORK_DIR}/stage)
# Where scratch_installs keeps the manifest of each of its installs.
set(written_manifests ${WORK_DIR}/written-manifests)
# The build that the installs come from: range configured afresh with
# SCRATCH_CACHE (tests/CMakeLists.txt), so that no test installs the build
# folder, or writes its manifests.
set(scratch_build ${WORK_DIR}/scratch-build)

# Installs the scratch build in this configuration with the cmake --install
# arguments that follow, from this test's folder; sets status to how it
# ended, and output and errors to what it wrote. The manifest that it
# writes is moved to manifest_file, or removed where that is "". The install
# runs through the command in install_as, if any, which may take away what
# it can write.
set(install_as "")
function(install_build manifest_file)
  execute_process(
    COMMAND ${install_as} ${CMAKE_COMMAND} --install ${scratch_build}
            ${config_option} ${ARGN}
    WORKING_DIRECTORY ${test_dir} RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  foreach(manifest IN ITEMS install_manifest.txt install_manifest_Runtime.txt
                            install_manifest_Development.txt)
    if(EXISTS ${scratch_build}/${manifest} AND NOT manifest_file STREQUAL "")
      file(RENAME ${scratch_build}/${manifest} ${manifest_file})
    else()
      file(REMOVE ${scratch_build}/${manifest})
    endif()
  endforeach()
  set(status "${result}" PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
  set(errors "${err}" PARENT_SCOPE)
endfunction()

# The prefix that the install in the scratch folder root is made for, in
# out: root itself, or where it is staged there, the prefix it is staged for.
function(prefix_of_install out root)
  if(root STREQUAL usr_install)
    set(${out} /usr PARENT_SCOPE)
  elseif(absolute)
    set(${out} /opt/range PARENT_SCOPE)
  else()
    set(${out} "${root}" PARENT_SCOPE)
  endif()
endfunction()

# The path of path, which is relative to the prefix or absolute, or "" for
# the prefix itself, as the install in the scratch folder root lists it in
# its manifest, without DESTDIR, in out; its package and .pc file name it so
# too.
function(path_in_manifest out root path)
  prefix_of_install(prefix "${root}")
  if(path STREQUAL "")
    set(path "${prefix}")
  elseif(NOT IS_ABSOLUTE "${path}")
    set(path "${prefix}/${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Where that file lies on disk, in out: under root, where the install is
# staged in it, or there.
function(path_on_disk out root path)
  prefix_of_install(prefix "${root}")
  path_in_manifest(path "${root}" "${path}")
  if(NOT prefix STREQUAL root)
    set(path "${root}${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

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
  set(library_file lib${library_name}.so.${VERSION})
  # The ABI's major version, which only a change that breaks callers built
  # against an earlier release may raise.
  set(library_soname_file lib${library_name}.so.1)
else()
  set(library_linker_file lib${library_name}.a)
endif()

# The files of each component, relative to the prefix, or absolute; CMake
# names the exported targets of no build type noconfig.
string(TOLOWER "${CONFIG}" config)
if(config STREQUAL "")
  set(config noconfig)
endif()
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
# runs its programs, which fail on a wrong answer. A program that the flags
# link statically cannot load a plugin.
function(consume dir)
  file(REMOVE_RECURSE ${dir})
  set(plugin ON)
  if(FLAGS_STATIC)
    set(plugin OFF)
  endif()
  run(${CMAKE_COMMAND} -S ${consumer} -B ${dir} ${build_options}
      -D RANGE_EXPECTED_VERSION=${VERSION} -D RANGE_PLUGIN=${plugin} ${ARGN})
  run(${CMAKE_COMMAND} --build ${dir} ${config_option})
  run_program(out ${dir}/consumer)
  if(EXISTS ${dir}/host)
    run_program(out ${dir}/host)
  endif()
endfunction()

# Builds tests/consumer against the installed package in prefix, through
# find_package, and from there only: a cross toolchain's sysroot is not
# put in front of it. The header must come from include_dir.
function(find_and_consume dir prefix include_dir)
  consume(${dir} -D RANGE_PREFIX=${prefix} -D RANGE_INCLUDE_DIR=${include_dir}
          ${ARGN})
endfunction()

# Gives, in the variable out, pkg-config's output for range.pc in pc_dir, with
# the options given, as the list of words that a shell makes of it: pkgconf 1
# ends it with a blank, pkgconf 2 begins it with one, and a folder that
# --variable gives comes unescaped.
function(pkg_config pc_dir out)
  find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
  set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
  execute_process(COMMAND ${pkg_config} ${ARGN} range RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config ${ARGN} could not read ${pc_dir}/range.pc")
  endif()
  separate_arguments(output UNIX_COMMAND "${output}")
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Builds and runs tests/consumer through pkg-config alone, with the build's
# compiler and flags, against the range.pc in pc_dir, whose header must be
# the one in include_dir, and whose shared library, if it is one, the
# loader finds in lib_dir.
function(pkg_config_consume dir pc_dir include_dir lib_dir)
  pkg_config(${pc_dir} cflags --cflags)
  pkg_config(${pc_dir} libs --libs)
  # The first -I folder that holds the header is the installed one, so that
  # a copy elsewhere on the compiler's path, in /usr/local/include say,
  # cannot stand in for it.
  set(found "")
  foreach(flag IN LISTS cflags)
    string(REGEX REPLACE "^-I" "" flag_dir "${flag}")
    if(NOT found AND flag MATCHES "^-I" AND EXISTS "${flag_dir}/range_functions.h")
      file(REAL_PATH "${flag_dir}" found)
    endif()
  endforeach()
  file(REAL_PATH ${include_dir} include_dir)
  if(NOT found STREQUAL include_dir)
    message(FATAL_ERROR "pkg-config's --cflags (${cflags}) lead to the header "
                        "in \"${found}\", not in ${include_dir}")
  endif()
  # g++'s link-time optimisation passes a -L folder on to its linker
  # unquoted, which the prefix's name does not survive; the installed
  # library holds no LTO code.
  separate_arguments(flags UNIX_COMMAND "${FLAGS_CXX} ${FLAGS_EXE_LINKER}")
  list(FILTER flags EXCLUDE REGEX "^-f(no-)?(fat-)?lto")
  file(MAKE_DIRECTORY ${dir})
  run(${CXX} ${flags} -std=c++11 ${consumer}/consumer.cpp ${cflags} ${libs}
      -o ${dir}/consumer)
  # A shared library there is found at run time through the loader's path.
  set(ENV{LD_LIBRARY_PATH} "${lib_dir}")
  run_program(out ${dir}/consumer)
  unset(ENV{LD_LIBRARY_PATH})
endfunction()

# Builds and runs tests/consumer's program with Meson, from tests/meson, in
# dir, by one way alone with the other shut: through the range.pc in pc_dir
# (method pkgconfig) or through the CMake package under prefix (cmake),
# whose target Meson is told by name. The header must be the one in
# include_dir, and a shared library is found in lib_dir. A .pc file or
# package that Meson cannot read, a target that it cannot find, or wrong
# answers fail it. The caller finds meson and ninja.
function(meson_consume dir method pc_dir prefix include_dir lib_dir)
  # The way taken gets the tool that the other tests use, and the other way
  # is shut by a program that fails.
  if(method STREQUAL "pkgconfig")
    set(options "")
    find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
    set(ENV{PKG_CONFIG} "${pkg_config}")
    set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
    set(ENV{CMAKE} false)
  else()
    # As a list of one, in Python's quotes: Meson splits a plain value at
    # its commas.
    string(REPLACE "\\" "\\\\" quoted "${prefix}")
    string(REPLACE "\"" "\\\"" quoted "${quoted}")
    set(options "-Dcmake_prefix_path=[\"${quoted}\"]")
    set(ENV{CMAKE} "${CMAKE_COMMAND}")
    set(ENV{PKG_CONFIG} false)
  endif()
  # Meson runs a program of the compiler's before it builds: through the
  # emulator, where the build's programs run only through one, as only
  # Meson's cross builds do. Their compiler and flags for this machine come
  # from the environment, as in a native build.
  if(EMULATOR)
    set(words "")
    foreach(word IN LISTS EMULATOR)
      string(REPLACE "\\" "\\\\" word "${word}")
      string(REPLACE "'" "\\'" word "${word}")
      list(APPEND words "'${word}'")
    endforeach()
    list(JOIN words ", " words)
    file(WRITE ${dir}-cross.ini "[properties]\nneeds_exe_wrapper = true\n"
         "[binaries]\nexe_wrapper = [${words}]\n")
    list(APPEND options --cross-file ${dir}-cross.ini)
  endif()
  # The build's compiler (CXX, from tests/script_test.cmake) and flags, and no
  # others. The consumer's own standard follows the build's flags, which may
  # name another, as in the CMake and pkg-config ways; Meson puts range's
  # flags after all these, so that a -std which range passed on still wins.
  set(ENV{CXXFLAGS} "${FLAGS_CXX} -std=c++11")
  set(ENV{LDFLAGS} "${FLAGS_EXE_LINKER}")
  unset(ENV{CPPFLAGS})
  run(${meson} setup ${dir} ${SOURCE_DIR}/tests/meson --buildtype=plain
      ${options})

  # tests/meson's message, in the words of Meson's type_name(), which name
  # the way and so must match exactly; Meson's log adds its own prefix.
  file(READ ${dir}/meson-logs/meson-log.txt log)
  if(NOT log MATCHES "range found by ([a-z]+)" OR
     NOT CMAKE_MATCH_1 STREQUAL method)
    message(FATAL_ERROR "Meson found range by \"${CMAKE_MATCH_1}\", "
                        "not by ${method}")
  endif()
  # The header comes from this install, not from a copy elsewhere.
  file(READ ${dir}/meson-info/intro-dependencies.json dependencies)
  string(JSON count LENGTH "${dependencies}")
  set(args "")
  while(count GREATER 0)
    math(EXPR count "${count} - 1")
    string(JSON name GET "${dependencies}" ${count} name)
    if(name STREQUAL "range")
      string(JSON args GET "${dependencies}" ${count} compile_args)
    endif()
  endwhile()
  if(NOT args)
    message(FATAL_ERROR "Meson lists no dependency named range:\n"
                        "${dependencies}")
  endif()
  string(JSON count LENGTH "${args}")
  file(REAL_PATH ${include_dir} include_dir)
  set(found OFF)
  while(count GREATER 0)
    math(EXPR count "${count} - 1")
    string(JSON arg GET "${args}" ${count})
    if(arg MATCHES "^-I(.+)")
      file(REAL_PATH "${CMAKE_MATCH_1}" arg_dir)
      if(arg_dir STREQUAL include_dir)
        set(found ON)
      endif()
    endif()
  endwhile()
  if(NOT found)
    message(FATAL_ERROR "Meson compiles against range with ${args}, not "
                        "-I${include_dir}")
  endif()

  run(${ninja} -C ${dir} -j 1)
  # Meson gives the program a run path to a shared library that pkg-config
  # names, but not to the one that the CMake package names, so the loader
  # is told where it is.
  set(ENV{LD_LIBRARY_PATH} "${lib_dir}")
  run_program(out ${dir}/app)
  unset(ENV{LD_LIBRARY_PATH})
endfunction()

# Gives, in the variable out, what dir holds, relative to it: its files and
# folders, or with RECURSE every file below it. file(GLOB) would read brackets
# in dir as a pattern.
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

# Gives, in the variable out, the README's first fenced block of the language
# given that holds the text given, or ends the test. The blocks are read as
# text, not as lists, which would split them at their semicolons.
function(readme_block out language text)
  file(READ ${SOURCE_DIR}/README.md rest)
  set(fence "\n```${language}\n")
  string(LENGTH "${fence}" fence_length)
  while(TRUE)
    string(FIND "${rest}" "${fence}" at)
    if(at LESS 0)
      message(FATAL_ERROR "README.md has no ```${language} block that holds "
                          "\"${text}\"")
    endif()
    math(EXPR at "${at} + ${fence_length}")
    string(SUBSTRING "${rest}" ${at} -1 rest)
    string(FIND "${rest}" "```" end)
    string(SUBSTRING "${rest}" 0 ${end} block)
    string(FIND "${block}" "${text}" found)
    if(found GREATER_EQUAL 0)
      set(${out} "${block}" PARENT_SCOPE)
      return()
    endif()
  endwhile()
endfunction()
