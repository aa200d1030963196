# SPDX-License-Identifier: MIT
# Where a static C++ program does not link, as where the static C and C++
# libraries are missing, configuring says so and links range dynamically,
# and the program builds and runs: range by itself, and in a parent with no
# build type (CMake's default) that has it install itself, where only
# CMake's flags for every configuration are checked, and which installs it.
# The compiler is g++ behind cxx-without-static, which refuses -static.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

find_tool(gxx g++)
set(without_static
    -DCMAKE_CXX_COMPILER=${CMAKE_CURRENT_LIST_DIR}/cxx-without-static)
file(WRITE ${test_dir}/parent-source/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.25)
project(parent LANGUAGES CXX)
add_subdirectory(${RANGE_SOURCE_DIR} range)
]])
foreach(case IN ITEMS range parent)
  set(dir ${test_dir}/${case})
  if(case STREQUAL "range")
    configured(${SOURCE_DIR} ${dir} ${without_static} -DBUILD_TESTING=OFF)
    set(program ${dir}/range)
  else()
    configured(${test_dir}/parent-source ${dir} ${without_static}
               -DRANGE_SOURCE_DIR=${SOURCE_DIR} -DRANGE_INSTALL=ON
               -DCMAKE_BUILD_TYPE=)
    set(program ${dir}/range/range)
  endif()
  expect_message("${output}" "range is linked dynamically, as a static C++ \
program does not link with this compiler and these flags")
  run(${CMAKE_COMMAND} --build ${dir} --target range_program)
  run_range(${program})
  run(sh ${SOURCE_DIR}/tests/linkage.sh ${READELF} dynamic ${program})
endforeach()
run(${CMAKE_COMMAND} --build ${test_dir}/parent)
run(${CMAKE_COMMAND} --install ${test_dir}/parent --prefix ${test_dir}/installed)
run_range(${test_dir}/installed/bin/range)
