# SPDX-License-Identifier: MIT
# Built and installed by itself with plain -flto=auto, as some distributions
# pass it, with no fat objects, range's archive still holds machine code:
# branch-free, and linked by clang++, which cannot read GCC's bytecode.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

find_tool(gxx g++)
find_tool(clangxx clang++)
set(prefix ${test_dir}/installed)
configured(${SOURCE_DIR} ${test_dir}/build -DCMAKE_CXX_COMPILER=${gxx}
           -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O2 -flto=auto"
           -DCMAKE_EXE_LINKER_FLAGS=-flto=auto -DCMAKE_INSTALL_LIBDIR=lib
           -DBUILD_TESTING=OFF)
run(${CMAKE_COMMAND} --build ${test_dir}/build --target range_functions)
run(${CMAKE_COMMAND} --install ${test_dir}/build --prefix ${prefix}
    --component Development)
set(archive ${prefix}/lib/librange_functions.a)
run(sh ${SOURCE_DIR}/tests/branch_free.sh ${archive})
run(${clangxx} -std=c++11 ${consumer}/consumer.cpp -I${prefix}/include
    ${archive} -o ${test_dir}/consumer)
run_program(out ${test_dir}/consumer)
