# Installs the build in BUILD_DIR, moves the install elsewhere, and builds and
# runs tests/consumer against the moved copy through find_package and
# pkg-config, and against SOURCE_DIR through add_subdirectory.
# Run with cmake -P and BUILD_DIR, SOURCE_DIR, WORK_DIR, CXX, FLAGS, GENERATOR
# and CONFIG defined.
cmake_minimum_required(VERSION 3.25)

set(consumer ${SOURCE_DIR}/tests/consumer)
set(prefix ${WORK_DIR}/prefix)
set(toolchain -G ${GENERATOR} -D CMAKE_CXX_COMPILER=${CXX}
              "-DCMAKE_CXX_FLAGS=${FLAGS}")
set(configure_args ${toolchain} -D CMAKE_BUILD_TYPE=${CONFIG})
file(REMOVE_RECURSE ${WORK_DIR})

# Runs a step, the consumer among them (it exits non-zero on a wrong answer);
# a failure ends the test.
function(run)
  execute_process(COMMAND ${ARGN} COMMAND_ERROR_IS_FATAL ANY)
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
run(${CMAKE_COMMAND} --build ${WORK_DIR}/find --config ${CONFIG})
run(${WORK_DIR}/find/consumer)

message(STATUS "find_package refuses another major version")
foreach(version IN ITEMS 0.9 2)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/find-${version}
            ${configure_args} -D CMAKE_PREFIX_PATH=${prefix}
            -D RANGE_REQUEST=${version}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(status EQUAL 0 OR NOT errors MATCHES "considered but not accepted")
    message(FATAL_ERROR "find_package(range ${version}) was not refused for "
                        "its version:\n${errors}")
  endif()
endforeach()

# As a subproject, range leaves the parent's build type alone and builds
# neither tests nor benchmarks, though the parent asks for its own.
message(STATUS "add_subdirectory")
run(${CMAKE_COMMAND} -S ${consumer} -B ${WORK_DIR}/subdirectory ${toolchain}
    -D RANGE_SOURCE_DIR=${SOURCE_DIR} -D BUILD_TESTING=ON
    -D RANGE_BENCHMARKS=ON)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/subdirectory --config ${CONFIG})
run(${WORK_DIR}/subdirectory/consumer)
file(STRINGS ${WORK_DIR}/subdirectory/CMakeCache.txt build_type
     REGEX "^CMAKE_BUILD_TYPE:")
if(build_type MATCHES "=.")
  message(FATAL_ERROR "range as a subproject set ${build_type}")
endif()
foreach(dir IN ITEMS tests bench)
  if(EXISTS ${WORK_DIR}/subdirectory/range/${dir})
    message(FATAL_ERROR "range as a subproject configured its ${dir}")
  endif()
endforeach()
run(${CMAKE_COMMAND} --install ${WORK_DIR}/subdirectory --config ${CONFIG}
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
run(${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${lib_dir}
    ${WORK_DIR}/pkg-config/consumer)
