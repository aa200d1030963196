# SPDX-License-Identifier: MIT
# Flags that link programs statically themselves, -static or -static-pie (to
# which -static cannot be added), leave RANGE_STATIC off, and configuring
# says so rather than that range is linked dynamically: the program is
# static, and runs.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

find_tool(gxx g++)
foreach(flag IN ITEMS -static -static-pie)
  set(dir ${test_dir}/${flag})
  configured(${SOURCE_DIR} ${dir} -DCMAKE_CXX_COMPILER=${gxx}
             -DBUILD_TESTING=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
             -DCMAKE_EXE_LINKER_FLAGS=${flag})
  expect_message("${output}" "range is linked with ${flag}, as the flags ask")
  string(FIND "${output}" "linked dynamically" dynamic)
  if(dynamic GREATER_EQUAL 0)
    message(FATAL_ERROR "configuring with ${flag} said range is linked "
                        "dynamically:\n${output}")
  endif()
  run(${CMAKE_COMMAND} --build ${dir} --target range_program)
  run_range(${dir}/range)
  run(sh ${SOURCE_DIR}/tests/linkage.sh ${READELF} static ${dir}/range)
endforeach()
