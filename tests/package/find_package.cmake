# SPDX-License-Identifier: MIT
# Builds and runs tests/consumer against the installed CMake package, under
# the prefix whose name pkg-config reads specially, and checks that
# find_package refuses another major version.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

if(absolute_package)
  not_run("${package_reason}")
endif()
find_package_can_read()

path_on_disk(prefix ${full_install} "")
path_on_disk(include_dir ${full_install} ${INCLUDEDIR})
# CMake's Makefile generator lists the package's files in a file of its
# own unescaped, whose quotes its check of the build system then warns of
# at every build.
find_and_consume(${test_dir}/find ${prefix} ${include_dir}
                 -DCMAKE_SUPPRESS_REGENERATION=ON)
foreach(version IN LISTS refused_versions)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${consumer} -B ${test_dir}/find-${version}
            ${build_options} -D RANGE_PREFIX=${prefix} -D RANGE_REQUEST=${version}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  # CMake's own words for a package whose version file refused the request:
  # nothing else tells that apart from a package not found or not loaded.
  if(status EQUAL 0 OR NOT errors MATCHES "considered but not accepted")
    message(FATAL_ERROR "find_package(range ${version}) was not refused for "
                        "its version:\n${errors}")
  endif()
endforeach()
