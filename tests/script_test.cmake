# SPDX-License-Identifier: MIT
# What every cmake -P test shares: the build's settings (SETTINGS, written by
# tests/CMakeLists.txt), a folder of the test's own, an environment whose
# tools speak as the checks read them, and the steps that run commands, find
# tools and report a test as not run, and the options that give a nested
# build the build's own compiler and flags.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

# This test's own folder, made anew; tests that run at once write nowhere
# else but where scratch_installs puts them.
set(test_dir ${WORK_DIR}/${TEST_NAME})
file(REMOVE_RECURSE ${test_dir})
file(MAKE_DIRECTORY ${test_dir})

# The project that uses the library as other code would.
set(consumer ${SOURCE_DIR}/tests/consumer)

# Tools' messages and formats as the checks read them; the nested builds are
# not jobs of a make that started the tests, and install where they are
# told, not to an inherited DESTDIR. ctest counts each test as one job, so
# each nested build runs one at a time.
set(ENV{LC_ALL} C)
unset(ENV{MAKEFLAGS})
unset(ENV{DESTDIR})
set(ENV{CMAKE_BUILD_PARALLEL_LEVEL} 1)
# A library that the environment preloads, as eatmydata and faketime do,
# reaches nothing that the tests start: an AddressSanitizer program aborts
# unless its runtime comes first.
unset(ENV{LD_PRELOAD})

# The options of the nested builds: the build's generator, make program,
# compiler, launcher, toolchain, emulator and this configuration's flags, so
# that their code links with the build's, and runs where it does.
list(JOIN CXX " " compiler)
set(ENV{CXX} "${compiler}")
string(REPLACE ";" "\\;" launcher "${LAUNCHER}")
set(build_options -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}
                  "-DCMAKE_CXX_COMPILER_LAUNCHER=${launcher}" ${TOOLCHAIN})
if(NOT CROSSCOMPILING_EMULATOR STREQUAL "")
  string(REPLACE ";" "\\;" emulator "${CROSSCOMPILING_EMULATOR}")
  list(APPEND build_options "-DCMAKE_CROSSCOMPILING_EMULATOR=${emulator}")
endif()
list(APPEND build_options ${FLAGS_ARGS})
if(MULTI_CONFIG)
  list(APPEND build_options -DCMAKE_CONFIGURATION_TYPES=${CONFIG})
else()
  list(APPEND build_options -DCMAKE_BUILD_TYPE=${CONFIG})
endif()
# The configuration for cmake --build and --install: none where there is no
# build type, as these would take what follows --config for its name.
set(config_option "")
if(NOT CONFIG STREQUAL "")
  set(config_option --config ${CONFIG})
endif()

# Gives, in the variable out, where the nested build in the folder build puts
# its program name: a multi-configuration generator puts it in a folder for
# the configuration.
function(built_program out build name)
  if(MULTI_CONFIG)
    set(${out} ${build}/${CONFIG}/${name} PARENT_SCOPE)
  else()
    set(${out} ${build}/${name} PARENT_SCOPE)
  endif()
endfunction()

# Ends the test, naming the command, if it fails.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} ended with ${status}")
  endif()
endfunction()

# Runs a program that was built or installed here, as the process tests run
# theirs: through the emulator where the build's programs run only through
# one (EMULATOR), and killed, and the test failed, if it is still running
# after 5 s. Leaves what it wrote in out.
function(run_program out)
  execute_process(COMMAND ${EMULATOR} ${ARGN} TIMEOUT 5 RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} wrote \"${output}\" and ended with ${status}")
  endif()
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Runs a range program that was built or installed here: it must write the
# line 19 and succeed.
function(run_range program)
  run_program(out ${program})
  if(NOT out STREQUAL "19\n")
    message(FATAL_ERROR "${program} wrote \"${out}\", not the line 19")
  endif()
endfunction()

# Gives, in the variable out, whether the compiler command that follows links
# a static C++ program that writes with the streams, found without range: with
# -static, or with the flag that follows WITH (-static-pie). Where it does
# not, sets <out>_errors to what the compiler said, its blanks folded. The
# command must link one dynamically, so that a compiler that links nothing
# fails the test rather than making it skip.
function(links_statically out)
  set(command ${ARGN})
  set(flag -static)
  if(ARGV1 STREQUAL "WITH")
    set(flag "${ARGV2}")
    list(REMOVE_AT command 0 1)
  endif()
  file(WRITE ${test_dir}/probe.cpp
       "#include <iostream>\nint main() { std::cout << 1 << std::endl; }\n")
  run(${command} ${test_dir}/probe.cpp -o ${test_dir}/probe)
  execute_process(COMMAND ${command} ${flag} ${test_dir}/probe.cpp
                          -o ${test_dir}/probe
                  RESULT_VARIABLE status OUTPUT_VARIABLE errors
                  ERROR_VARIABLE errors)
  if(status EQUAL 0)
    set(${out} ON PARENT_SCOPE)
  else()
    string(REGEX REPLACE "[ \t\r\n]+" " " errors "${errors}")
    string(STRIP "${errors}" errors)
    set(${out} OFF PARENT_SCOPE)
    set(${out}_errors "${errors}" PARENT_SCOPE)
  endif()
endfunction()

# Ends the test as not run, which ctest reports as a skip, saying why. Call
# it from the script itself, not from a function.
macro(not_run reason)
  message("${TEST_NAME}: not run, as ${reason}")
  return()
endmacro()

# Ends the test as not run where path matches pattern: a path that a tool
# the test needs cannot take.
macro(not_run_where path pattern reason)
  if("${path}" MATCHES "${pattern}")
    not_run("${reason}")
  endif()
endmacro()

# Ends the test as not run for want of a tool, or of a part of one, as
# reason says. With RANGE_TESTS_REQUIRE_TOOLS=1 in the environment, as CI
# sets it where it installs every tool, it fails the test instead.
macro(tool_missing reason)
  if("$ENV{RANGE_TESTS_REQUIRE_TOOLS}" STREQUAL "1")
    message(FATAL_ERROR "${TEST_NAME}: ${reason} (RANGE_TESTS_REQUIRE_TOOLS=1)")
  endif()
  not_run("${reason}")
endmacro()

# Sets var to the program found under one of the names that follow, or ends
# the test for want of it, naming the first.
macro(find_tool var)
  unset(${var})
  find_program(${var} NAMES ${ARGN} NO_CACHE)
  if(NOT ${var})
    tool_missing("${ARGV1} was not found")
  endif()
endmacro()
