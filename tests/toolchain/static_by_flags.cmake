# SPDX-License-Identifier: MIT
# Flags that link programs with -static-pie themselves, to which -static
# cannot be added, leave RANGE_STATIC off, and configuring says so rather
# than that range is linked dynamically: the program is static, and runs.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_tool(gxx g++)
configured(${SOURCE_DIR} ${here} -DCMAKE_CXX_COMPILER=${gxx}
           -DBUILD_TESTING=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
           -DCMAKE_EXE_LINKER_FLAGS=-static-pie)
expect_message("${output}" "range is linked with -static-pie, as the flags ask")
string(FIND "${output}" "linked dynamically" dynamic)
if(dynamic GREATER_EQUAL 0)
  message(FATAL_ERROR "configuring said range is linked dynamically:\n"
                      "${output}")
endif()
run(${CMAKE_COMMAND} --build ${here} --target range_program)
run_program(out ${here}/range)
if(NOT out STREQUAL "19\n")
  message(FATAL_ERROR "the -static-pie program wrote \"${out}\"")
endif()
run(sh ${SOURCE_DIR}/tests/static_link.sh ${READELF} ${here}/range)
