# SPDX-License-Identifier: MIT
# main.cpp compiled at -O2 is branch-free (tests/branch_free.sh), by g++
# (branch_free_gcc_O2) or by clang++ (branch_free_clang_O2), whatever flags
# the build has.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

if(TEST_NAME MATCHES "clang")
  find_tool(cxx clang++)
else()
  find_tool(cxx g++)
endif()
# With the code-generation flags that CMakeLists.txt builds the library with,
# so that those a wrapper on PATH adds, as Nix's cc-wrapper adds -fPIC, change
# nothing: -fPIC alone would call getBiggest and getSmallest through the PLT.
run(${cxx} -std=c++17 -O2 -fPIC -fno-semantic-interposition -fno-lto -c
    ${SOURCE_DIR}/main.cpp -o ${test_dir}/main.o)
run(sh ${SOURCE_DIR}/tests/branch_free.sh ${test_dir}/main.o)
