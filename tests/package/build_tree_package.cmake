# SPDX-License-Identifier: MIT
# The build folder is a CMake package of the library built there, with the
# header from the source tree, as find_package finds it through
# CMAKE_PREFIX_PATH: tests/consumer builds against it, and runs.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

not_run_where("${BUILD_DIR}" "${brackets}" "${cmake_brackets}")
find_and_consume(${test_dir} ${BUILD_DIR} ${SOURCE_DIR})
