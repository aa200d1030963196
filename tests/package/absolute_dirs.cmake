# SPDX-License-Identifier: MIT
# range configured afresh with the build's settings in Nix's layout, each
# install folder absolute and in a prefix of its own (out, lib, dev and
# man), installed there: the program runs, the manual page is where MANDIR
# says, and tests/consumer builds and runs against the install through
# find_package, pkg-config, and Meson both ways. The four lie in the install
# prefix, this test's folder: CMake refuses to export an include folder that
# lies in the source tree, as this test's folder does where the build folder
# does, unless it lies in the install prefix too.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

not_run_where("${WORK_DIR}" "${brackets}" "${cmake_brackets}")
meson_can_read_pkg_config()
find_tool(meson meson)
find_tool(ninja ninja ninja-build)

set(build ${test_dir}/build)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} ${build_options}
    -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=${shared}
    -DRANGE_STATIC=${PROGRAM_STATIC} -DCMAKE_INSTALL_PREFIX=${test_dir}
    -DCMAKE_INSTALL_BINDIR=${test_dir}/out/bin
    -DCMAKE_INSTALL_LIBDIR=${test_dir}/lib/lib
    -DCMAKE_INSTALL_INCLUDEDIR=${test_dir}/dev/include
    -DCMAKE_INSTALL_MANDIR=${test_dir}/man/share/man)
run(${CMAKE_COMMAND} --build ${build} ${config_option})
run(${CMAKE_COMMAND} --install ${build} ${config_option})

run_range(${test_dir}/out/bin/range)
if(NOT EXISTS ${test_dir}/man/share/man/man1/range.1)
  message(FATAL_ERROR "the manual page is not in ${test_dir}/man/share/man/man1")
endif()
set(include_dir ${test_dir}/dev/include)
set(lib_dir ${test_dir}/lib/lib)
find_and_consume(${test_dir}/find ${test_dir}/lib ${include_dir})
pkg_config_consume(${test_dir}/pkg-config ${lib_dir}/pkgconfig ${include_dir}
                   ${lib_dir})
meson_consume(${test_dir}/meson-pkg-config pkgconfig ${lib_dir}/pkgconfig ""
              ${include_dir} ${lib_dir})
meson_consume(${test_dir}/meson-cmake cmake "" ${test_dir}/lib ${include_dir}
              ${lib_dir})
