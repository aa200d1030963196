# SPDX-License-Identifier: MIT
# Builds and runs tests/consumer's program with Meson, from tests/meson,
# against an install, by one way alone with the other shut: through range.pc
# (meson_pkg_config) or through the CMake package, whose target Meson is
# told by name (meson_cmake). A .pc file or package that Meson cannot read,
# a target that it cannot find, or wrong answers fail it.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_tool(meson meson)
find_tool(ninja ninja ninja-build)

# Both ways read the install whose name pkg-config reads specially, as
# Meson quotes it throughout: range.pc's escaping and the CMake package's
# paths are then checked through Meson too. The way taken gets the tool
# that the other tests use, and the other way is shut by a program that
# fails.
set(prefix ${installed})
if(TEST_NAME STREQUAL "meson_pkg_config")
  # pkgconf escapes each byte of a non-ASCII character in its output, which
  # Meson then fails to decode.
  not_run_where("${WORK_DIR}" "[^ -~]"
                "Meson cannot read pkg-config's flags for a non-ASCII path")
  set(method pkgconfig)
  set(options "")
  find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
  set(ENV{PKG_CONFIG} "${pkg_config}")
  set(ENV{PKG_CONFIG_PATH} "${prefix}/${LIBDIR}/pkgconfig")
  set(ENV{CMAKE} false)
else()
  not_run_where("${WORK_DIR}" "${brackets}" "${cmake_brackets}")
  set(method cmake)
  # As a list of one, in Python's quotes: Meson splits a plain value at
  # its commas.
  string(REPLACE "\\" "\\\\" quoted "${prefix}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  set(options "-Dcmake_prefix_path=[\"${quoted}\"]")
  set(ENV{CMAKE} "${CMAKE_COMMAND}")
  set(ENV{PKG_CONFIG} false)
endif()

# The build's compiler (CXX, from common.cmake) and flags, and no others.
set(ENV{CXXFLAGS} "${FLAGS_CXX}")
set(ENV{LDFLAGS} "${FLAGS_EXE_LINKER}")
unset(ENV{CPPFLAGS})
run(${meson} setup ${here}/build ${SOURCE_DIR}/tests/meson
    --buildtype=plain ${options})

file(READ ${here}/build/meson-logs/meson-log.txt log)
if(NOT log MATCHES "Message: range found by ([a-z]+)" OR
   NOT CMAKE_MATCH_1 STREQUAL method)
  message(FATAL_ERROR "Meson found range by \"${CMAKE_MATCH_1}\", "
                      "not by ${method}")
endif()
# The header comes from this install, not from a copy elsewhere.
file(READ ${here}/build/meson-info/intro-dependencies.json dependencies)
string(JSON args GET "${dependencies}" 0 compile_args)
string(JSON count LENGTH "${args}")
file(REAL_PATH ${prefix}/${INCLUDEDIR} include_dir)
set(found OFF)
while(count GREATER 0)
  math(EXPR count "${count} - 1")
  string(JSON arg GET "${args}" ${count})
  if(arg MATCHES "^-I(.+)")
    file(REAL_PATH "${CMAKE_MATCH_1}" dir)
    if(dir STREQUAL include_dir)
      set(found ON)
    endif()
  endif()
endwhile()
if(NOT found)
  message(FATAL_ERROR "Meson compiles against range with ${args}, not "
                      "-I${include_dir}")
endif()

run(${ninja} -C ${here}/build -j 1)
# Meson gives the program a run path to a shared library that pkg-config
# names, but not to the one that the CMake package names, so the loader is
# told where it is.
set(ENV{LD_LIBRARY_PATH} "${prefix}/${LIBDIR}")
run_program(out ${here}/build/app)
