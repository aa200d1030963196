# SPDX-License-Identifier: MIT
# Where a static C++ program links with the build's compiler and flags,
# range configured afresh with them, and no RANGE_STATIC, makes a static
# program (tests/linkage.sh): the start-up figures rest on it. Run with
# cmake -P and SETTINGS (tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

# Flags that link statically themselves leave -static nothing to add.
if(FLAGS_STATIC)
  not_run("the build's flags link with ${FLAGS_STATIC} themselves")
endif()
separate_arguments(flags UNIX_COMMAND "${FLAGS_CXX} ${FLAGS_EXE_LINKER}")
links_statically(static ${CXX} ${flags})
if(NOT static)
  not_run("a static C++ program does not link with the build's compiler \
and flags")
endif()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${test_dir}/build ${build_options}
    -DBUILD_TESTING=OFF)
run(${CMAKE_COMMAND} --build ${test_dir}/build ${config_option}
    --target range_program)
built_program(program ${test_dir}/build range)
run(sh ${SOURCE_DIR}/tests/linkage.sh ${READELF} static ${program})
