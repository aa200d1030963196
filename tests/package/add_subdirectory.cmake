# SPDX-License-Identifier: MIT
# Builds tests/consumer with range's source tree in it, as a parent project
# does with add_subdirectory, with a shared or a static library (the test's
# name ends in which). range leaves the parent's build type and target names
# alone, makes no program, and builds neither tests nor benchmarks, though
# the parent asks for its own. It builds under the parent's strict warnings
# and hidden visibility: its shared library still exports the functions,
# and its static one, held in a plugin, leaves them hidden, so that they stay
# apart from a program's functions of the same names.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

set(shared OFF)
if(TEST_NAME MATCHES "_shared$")
  set(shared ON)
  if(FLAGS_STATIC)
    not_run("a program that the build's flags link with ${FLAGS_STATIC} \
cannot use a shared library")
  endif()
endif()
consume(${test_dir} -D RANGE_SOURCE_DIR=${SOURCE_DIR}
        -D BUILD_TESTING=ON -D RANGE_BENCHMARKS=ON -D STRICT_PARENT=ON
        -D BUILD_SHARED_LIBS=${shared} -D CMAKE_CXX_VISIBILITY_PRESET=hidden
        -D CMAKE_VISIBILITY_INLINES_HIDDEN=ON
        "-DCMAKE_CXX_FLAGS=${FLAGS_CXX} -fvisibility=hidden"
        # No build type, which range must not set for its parent; the flags
        # above are the configuration's.
        -D CMAKE_BUILD_TYPE=)
# Where the flags link programs statically, there is no plugin to hold it.
if(NOT shared AND NOT EXISTS ${test_dir}/host AND NOT FLAGS_STATIC)
  message(FATAL_ERROR "the parent with a static range built no host program")
endif()
file(STRINGS ${test_dir}/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:"
     ENCODING UTF-8)
if(build_type MATCHES "=.")
  message(FATAL_ERROR "range as a subproject set ${build_type}")
endif()
foreach(subdir IN ITEMS tests bench)
  if(EXISTS ${test_dir}/range/${subdir})
    message(FATAL_ERROR "range as a subproject configured its ${subdir}")
  endif()
endforeach()
run(${CMAKE_COMMAND} --install ${test_dir} ${config_option}
    --prefix ${test_dir}/installed)
if(EXISTS ${test_dir}/installed)
  message(FATAL_ERROR "range as a subproject installed itself unasked")
endif()
