# Installs the build in BUILD_DIR, moves the install elsewhere, and builds and
# runs tests/consumer against the moved copy through find_package and
# pkg-config, and against SOURCE_DIR through add_subdirectory.
# Run with cmake -P and BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX, FLAGS, GENERATOR
# and CONFIG defined.
cmake_minimum_required(VERSION 3.25)

set(consumer ${SOURCE_DIR}/tests/consumer)
set(prefix ${WORK_DIR}/prefix)
set(configure_args -G ${GENERATOR} -D CMAKE_BUILD_TYPE=${CONFIG}
                   -D CMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}")
file(REMOVE_RECURSE ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
endfunction()

# Runs the consumer, which exits non-zero on a wrong answer.
function(expect_output)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} gave status ${status}, output '${output}'")
  endif()
endfunction()

# Installed at one prefix and used from another: nothing may remember where
# it was installed.
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG}
    --prefix ${WORK_DIR}/installed)
file(RENAME ${WORK_DIR}/installed ${prefix})

message(STATUS "find_package")
run(${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/find ${configure_args}
    -D CMAKE_PREFIX_PATH=${prefix})
# Not one installed on this machine, which would hide a broken package here.
file(STRINGS ${WORK_DIR}/find/CMakeCache.txt found REGEX "^range_DIR:")
if(NOT found MATCHES "=${prefix}/")
  message(FATAL_ERROR "found another range: ${found}")
endif()
run(${CMAKE_COMMAND} --build ${WORK_DIR}/find)
expect_output(${WORK_DIR}/find/consumer)

message(STATUS "find_package refuses another major version")
foreach(version IN ITEMS 0.9 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/find-${version}
            ${configure_args} -D CMAKE_PREFIX_PATH=${prefix}
            -D RANGE_REQUEST=${version}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    message(FATAL_ERROR "find_package(range ${version}) took version 1.0")
  endif()
endforeach()

message(STATUS "add_subdirectory")
run(${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/subdirectory
    ${configure_args} -D RANGE_SOURCE_DIR=${SOURCE_DIR})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/subdirectory)
expect_output(${WORK_DIR}/subdirectory/consumer)
if(EXISTS ${WORK_DIR}/subdirectory/range/tests)
  message(FATAL_ERROR "range as a subproject configured its tests")
endif()
run(${CMAKE_COMMAND} --install ${WORK_DIR}/subdirectory
    --prefix ${WORK_DIR}/subdirectory-installed)
if(EXISTS ${WORK_DIR}/subdirectory-installed)
  message(FATAL_ERROR "range as a subproject installed itself unasked")
endif()

message(STATUS "pkg-config")
find_program(pkg_config NAMES pkg-config pkgconf REQUIRED)
file(GLOB_RECURSE pc_file ${prefix}/*/range.pc)
if(NOT pc_file)
  message(FATAL_ERROR "no range.pc under ${prefix}")
endif()
get_filename_component(pc_dir ${pc_file} DIRECTORY)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir}
          ${pkg_config} --cflags --libs range
  OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
file(MAKE_DIRECTORY ${WORK_DIR}/pkg-config)
run(${CXX} ${flags} -std=c++11 ${consumer}/consumer.cpp ${pc_flags}
    -o ${WORK_DIR}/pkg-config/consumer)
# A shared library there is found at run time through the loader's path.
get_filename_component(lib_dir ${pc_dir} DIRECTORY)
expect_output(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${lib_dir}
              ${WORK_DIR}/pkg-config/consumer)
