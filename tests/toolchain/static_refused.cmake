# SPDX-License-Identifier: MIT
# Where a static C++ program does not link, -DRANGE_STATIC=ON stops the
# configure, with the reason, rather than the build. The compiler is g++
# behind cxx-without-static, which refuses -static.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

find_tool(gxx g++)
configure(${SOURCE_DIR} ${test_dir}
          -DCMAKE_CXX_COMPILER=${CMAKE_CURRENT_LIST_DIR}/cxx-without-static
          -DBUILD_TESTING=OFF -DRANGE_STATIC=ON)
if(status EQUAL 0)
  message(FATAL_ERROR "-DRANGE_STATIC=ON without static libraries was not "
                      "refused:\n${output}")
endif()
expect_message("${output}" "RANGE_STATIC is ON, but a static C++ program \
does not link with this compiler and these flags")
