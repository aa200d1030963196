# SPDX-License-Identifier: MIT
# A build folder that links range statically, configured again with flags
# under which a static program does not link (-fsanitize=address, in the
# compile flags or in the build type's link flags), stops the configure with
# the reason: the result of the first check does not hold for new flags.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

find_tool(gxx g++)
links_statically(static ${gxx})
if(NOT static)
  tool_missing("a static C++ program does not link with ${gxx}: \
${static_errors}")
endif()

foreach(flags IN ITEMS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS_RELEASE)
  set(dir ${test_dir}/${flags})
  configured(${SOURCE_DIR} ${dir} -DCMAKE_CXX_COMPILER=${gxx}
             -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)
  file(STRINGS ${dir}/CMakeCache.txt static REGEX "^RANGE_STATIC:")
  if(NOT static STREQUAL "RANGE_STATIC:BOOL=ON")
    message(FATAL_ERROR "g++ links a static program, but range was "
                        "configured with ${static}")
  endif()
  configure(${SOURCE_DIR} ${dir} -D${flags}=-fsanitize=address)
  if(status EQUAL 0)
    message(FATAL_ERROR "configuring a static build again with "
                        "${flags}=-fsanitize=address was not refused:\n"
                        "${output}")
  endif()
  expect_message("${output}" "RANGE_STATIC is ON, but a static C++ program \
does not link")
endforeach()
