# SPDX-License-Identifier: MIT
# Under Ninja Multi-Config, where one configuration's flags rule out a static
# link (-fsanitize=address in Release's), configuring links range
# dynamically, naming that configuration, and its Release program builds
# and runs.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_tool(gxx g++)
find_tool(ninja ninja ninja-build)
set(generator "Ninja Multi-Config")
set(MAKE_PROGRAM ${ninja})
configured(${SOURCE_DIR} ${here} -DCMAKE_CXX_COMPILER=${gxx}
           -DBUILD_TESTING=OFF
           "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -fsanitize=address")
expect_message("${output}" "range is linked dynamically, as a static C++ \
program does not link with this compiler and the flags of Release ")
run(${CMAKE_COMMAND} --build ${here} --config Release --target range_program)
run_range(${here}/Release/range)
expect_dynamic(${here}/Release/range)
