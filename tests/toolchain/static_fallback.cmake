# SPDX-License-Identifier: MIT
# Where a static C++ program does not link, as where the static C and C++
# libraries are missing, configuring says so and links range dynamically,
# and the program builds and runs. The compiler is g++ behind
# cxx-without-static, which refuses -static.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_tool(gxx g++)
configured(${SOURCE_DIR} ${here}
           -DCMAKE_CXX_COMPILER=${CMAKE_CURRENT_LIST_DIR}/cxx-without-static
           -DBUILD_TESTING=OFF)
expect_message("${output}" "range is linked dynamically, as a static C++ \
program does not link with this compiler and these flags")
run(${CMAKE_COMMAND} --build ${here} --target range_program)
run_range(${here}/range)
expect_dynamic(${here}/range)
