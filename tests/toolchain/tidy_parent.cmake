# SPDX-License-Identifier: MIT
# A parent that lints with clang-tidy and compiles with g++, which needs no
# -std flag for C++17, so that clang-tidy reads the code as C++14, builds
# tests/consumer with range's source tree in it: range's .clang-tidy makes
# no finding an error that could fail the parent's build.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

find_tool(gxx g++)
find_tool(tidy clang-tidy)
configured(${consumer} ${test_dir} -DRANGE_SOURCE_DIR=${SOURCE_DIR}
           -DCMAKE_CXX_COMPILER=${gxx} -DCMAKE_CXX_CLANG_TIDY=${tidy})
run(${CMAKE_COMMAND} --build ${test_dir})
