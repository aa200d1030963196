# SPDX-License-Identifier: MIT
# Builds and runs tests/consumer through pkg-config alone, with the build's
# compiler and flags, against the install whose prefix pkg-config reads
# specially. Staged for /usr, range.pc names /usr, so that pkg-config leaves
# out the system folders there, as for every other library.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

set(pc_dir ${installed}/${LIBDIR}/pkgconfig)
pkg_config(${pc_dir} cflags --cflags)
pkg_config(${pc_dir} libs --libs)
separate_arguments(cflags UNIX_COMMAND "${cflags}")
separate_arguments(libs UNIX_COMMAND "${libs}")
# The first -I folder that holds the header is the installed one, so that a
# copy elsewhere on the compiler's path, in /usr/local/include say, cannot
# stand in for it.
set(found "")
foreach(flag IN LISTS cflags)
  string(REGEX REPLACE "^-I" "" dir "${flag}")
  if(NOT found AND flag MATCHES "^-I" AND EXISTS "${dir}/range_functions.h")
    file(REAL_PATH "${dir}" found)
  endif()
endforeach()
file(REAL_PATH ${installed}/${INCLUDEDIR} include_dir)
if(NOT found STREQUAL include_dir)
  message(FATAL_ERROR "pkg-config's --cflags (${cflags}) lead to the header "
                      "in \"${found}\", not in ${include_dir}")
endif()

# g++'s link-time optimisation passes a -L folder on to its linker unquoted,
# which the prefix's name does not survive; the installed library holds no
# LTO code.
separate_arguments(flags UNIX_COMMAND "${FLAGS_CXX} ${FLAGS_EXE_LINKER}")
list(FILTER flags EXCLUDE REGEX "^-f(no-)?(fat-)?lto")
run(${CXX} ${flags} -std=c++11 ${consumer}/consumer.cpp ${cflags} ${libs}
    -o ${here}/consumer)
# A shared library there is found at run time through the loader's path.
set(ENV{LD_LIBRARY_PATH} "${installed}/${LIBDIR}")
run_program(out ${here}/consumer)
unset(ENV{LD_LIBRARY_PATH})

# The system folders are given, as they differ between pkg-config's builds.
set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} /usr/include)
set(ENV{PKG_CONFIG_SYSTEM_LIBRARY_PATH} /usr/${LIBDIR})
pkg_config(${stage}/usr/${LIBDIR}/pkgconfig system_flags --cflags --libs)
if(NOT system_flags STREQUAL "-l${library_name}")
  message(FATAL_ERROR "pkg-config --cflags --libs range under /usr gave "
                      "\"${system_flags}\", not \"-l${library_name}\"")
endif()
