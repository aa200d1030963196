# SPDX-License-Identifier: MIT
# Flags that link programs statically themselves, -static or -static-pie (to
# which -static cannot be added), leave RANGE_STATIC off, and configuring
# says so rather than that range is linked dynamically: the program is
# static, and runs, built and installed with an install RPATH, which a
# static program cannot hold. Where g++ links no static C++ program with one
# of the flags, as where the static C and C++ libraries are missing, that
# one is left out, and the test reports not run, saying why.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

find_tool(gxx g++)
set(unlinked "")
foreach(flag IN ITEMS -static -static-pie)
  # As the build below compiles and links the program.
  links_statically(static WITH ${flag} ${gxx} -fPIE)
  if(NOT static)
    list(APPEND unlinked "${gxx} -fPIE ${flag}: ${static_errors}")
    continue()
  endif()
  set(dir ${test_dir}/${flag})
  configured(${SOURCE_DIR} ${dir} -DCMAKE_CXX_COMPILER=${gxx}
             -DBUILD_TESTING=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON
             -DCMAKE_EXE_LINKER_FLAGS=${flag}
             "-DCMAKE_INSTALL_RPATH=$ORIGIN/../lib")
  expect_message("${output}" "range is linked with ${flag}, as the flags ask")
  string(FIND "${output}" "linked dynamically" dynamic)
  if(dynamic GREATER_EQUAL 0)
    message(FATAL_ERROR "configuring with ${flag} said range is linked "
                        "dynamically:\n${output}")
  endif()
  run(${CMAKE_COMMAND} --build ${dir} --target range_program)
  run(${CMAKE_COMMAND} --install ${dir} --component Runtime
      --prefix ${dir}/installed)
  foreach(program IN ITEMS ${dir}/range ${dir}/installed/bin/range)
    run_range(${program})
    run(sh ${SOURCE_DIR}/tests/linkage.sh ${READELF} static ${program})
  endforeach()
endforeach()
if(unlinked)
  list(JOIN unlinked "; " unlinked)
  tool_missing("a static C++ program does not link with ${unlinked}")
endif()
