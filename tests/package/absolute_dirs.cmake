# SPDX-License-Identifier: MIT
# range configured afresh with the build's settings in Nix's layout, each
# install folder absolute and in a prefix of its own (out, lib, dev and
# man), installed there: the program runs, the manual page is where MANDIR
# says, and tests/consumer builds and runs against the install through
# find_package, pkg-config, and Meson both ways. The four lie in the install
# prefix, this test's folder: CMake refuses to export an include folder that
# lies in the source tree, as this test's folder does where the build folder
# does, unless it lies in the install prefix too.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

not_run_where("${WORK_DIR}" "${brackets}" "${cmake_brackets}")
not_run_where("${WORK_DIR}" "[^ -~]"
              "Meson cannot read pkg-config's flags for a non-ASCII path")
find_tool(meson meson)
find_tool(ninja ninja ninja-build)

set(build ${here}/build)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} ${nested}
    -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=${shared}
    -DRANGE_STATIC=${PROGRAM_STATIC} -DCMAKE_INSTALL_PREFIX=${here}
    -DCMAKE_INSTALL_BINDIR=${here}/out/bin
    -DCMAKE_INSTALL_LIBDIR=${here}/lib/lib
    -DCMAKE_INSTALL_INCLUDEDIR=${here}/dev/include
    -DCMAKE_INSTALL_MANDIR=${here}/man/share/man)
run(${CMAKE_COMMAND} --build ${build} ${config_option})
run(${CMAKE_COMMAND} --install ${build} ${config_option})

run_range(${here}/out/bin/range)
if(NOT EXISTS ${here}/man/share/man/man1/range.1)
  message(FATAL_ERROR "the manual page is not in ${here}/man/share/man/man1")
endif()
set(include_dir ${here}/dev/include)
set(lib_dir ${here}/lib/lib)
find_and_consume(${here}/find ${here}/lib ${include_dir})
pkg_config_consume(${here}/pkg-config ${lib_dir}/pkgconfig ${include_dir}
                   ${lib_dir})
meson_consume(${here}/meson-pkg-config pkgconfig ${lib_dir}/pkgconfig ""
              ${include_dir} ${lib_dir})
meson_consume(${here}/meson-cmake cmake "" ${here}/lib ${include_dir}
              ${lib_dir})
