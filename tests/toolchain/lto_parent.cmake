# SPDX-License-Identifier: MIT
# A parent whose flags ask for link-time optimisation everywhere builds
# tests/consumer with range's source tree in it, and range's code takes part:
# its object is LLVM bitcode, or holds GCC's LTO sections, and the programs
# give the right answers. The test's name says which parent:
# control-flow integrity, which clang allows only with LTO (lto_parent_cfi),
# ThinLTO (lto_parent_thin) or GCC's (lto_parent_gcc).
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

if(TEST_NAME STREQUAL "lto_parent_cfi")
  find_tool(cxx clang++)
  set(flags "-flto -fvisibility=hidden -fsanitize=cfi")
  # CFI needs clang's list of what it leaves alone, which a distribution may
  # package apart from clang (libclang-rt-<version>-dev on Debian).
  file(WRITE ${test_dir}/probe.cpp "int main() { return 0; }\n")
  separate_arguments(probe_flags UNIX_COMMAND "${flags}")
  execute_process(COMMAND ${cxx} ${probe_flags} ${test_dir}/probe.cpp
                          -o ${test_dir}/probe
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(STRIP "${errors}" errors)
    tool_missing("${cxx} cannot build with -fsanitize=cfi here: ${errors}")
  endif()
elseif(TEST_NAME STREQUAL "lto_parent_thin")
  find_tool(cxx clang++)
  set(flags "-flto=thin")
else()
  find_tool(cxx g++)
  set(flags "-flto=auto")
endif()
configured(${consumer} ${test_dir} -DRANGE_SOURCE_DIR=${SOURCE_DIR}
           -DCMAKE_CXX_COMPILER=${cxx} "-DCMAKE_CXX_FLAGS=${flags}"
           "-DCMAKE_EXE_LINKER_FLAGS=${flags}"
           "-DCMAKE_SHARED_LINKER_FLAGS=${flags}")
run(${CMAKE_COMMAND} --build ${test_dir})
run_program(out ${test_dir}/consumer)

set(object ${test_dir}/range/CMakeFiles/range_functions.dir/main.cpp.o)
file(READ ${object} magic LIMIT 2 HEX)
file(STRINGS ${object} gcc_lto REGEX "\\.gnu\\.lto_" LIMIT_COUNT 1)
# "BC" begins LLVM bitcode.
if(NOT magic STREQUAL "4243" AND NOT gcc_lto)
  message(FATAL_ERROR "a parent with ${cxx} ${flags} compiled range without "
                      "link-time optimisation: ${object}")
endif()
