# SPDX-License-Identifier: MIT
# Builds and runs tests/consumer's program with Meson against the install,
# by one way alone with the other shut: through range.pc
# (meson_pkg_config) or through the CMake package (meson_cmake). Both read
# the install whose name pkg-config reads specially, as Meson quotes it
# throughout: range.pc's escaping and the CMake package's paths are then
# checked through Meson too.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

if(absolute_package)
  not_run("${package_reason}")
endif()
find_tool(meson meson)
find_tool(ninja ninja ninja-build)
set(method cmake)
if(TEST_NAME STREQUAL "meson_pkg_config")
  meson_can_read_pkg_config()
  set(method pkgconfig)
else()
  # Meson's CMake way runs find_package too.
  find_package_can_read()
endif()
# With the README's dependency line, as tests/meson/meson.build says.
readme_block(block meson "dependency(")
string(REGEX MATCH "[^\n]*dependency\\([^\n]*" line "${block}")
file(STRINGS ${SOURCE_DIR}/tests/meson/meson.build lines)
if(NOT line IN_LIST lines)
  message(FATAL_ERROR "tests/meson/meson.build does not hold the README's "
                      "\"${line}\"")
endif()
path_on_disk(prefix ${full_install} "")
path_on_disk(include_dir ${full_install} ${INCLUDEDIR})
path_on_disk(lib_dir ${full_install} ${LIBDIR})
meson_consume(${test_dir}/build ${method} ${lib_dir}/pkgconfig ${prefix}
              ${include_dir} ${lib_dir})
