# SPDX-License-Identifier: MIT
# Builds and runs tests/consumer's program with Meson against the install,
# by one way alone with the other shut: through range.pc
# (meson_pkg_config) or through the CMake package (meson_cmake). Both read
# the install whose name pkg-config reads specially, as Meson quotes it
# throughout: range.pc's escaping and the CMake package's paths are then
# checked through Meson too.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(absolute_package)
  not_run("${package_reason}")
endif()
find_tool(meson meson)
find_tool(ninja ninja ninja-build)
set(method cmake)
if(TEST_NAME STREQUAL "meson_pkg_config")
  # pkgconf escapes each byte of a non-ASCII character in its output, which
  # Meson then fails to decode.
  not_run_where("${WORK_DIR}" "[^ -~]"
                "Meson cannot read pkg-config's flags for a non-ASCII path")
  set(method pkgconfig)
else()
  not_run_where("${WORK_DIR}" "${brackets}" "${cmake_brackets}")
  # Meson's CMake way runs find_package too.
  libdir_searched()
endif()
found_path(prefix ${full_install} "")
found_path(include_dir ${full_install} ${INCLUDEDIR})
found_path(lib_dir ${full_install} ${LIBDIR})
meson_consume(${test_dir}/build ${method} ${lib_dir}/pkgconfig ${prefix}
              ${include_dir} ${lib_dir})
