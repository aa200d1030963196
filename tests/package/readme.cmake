# SPDX-License-Identifier: MIT
# The README's example, app.cpp, built in each way that the README gives,
# by its own command or blocks as they stand, prints what the README shows:
# readme_example runs its shell command against the install that
# scratch_installs made; readme_find_package builds it in a project around
# the README's find_package block, with CMAKE_PREFIX_PATH at that install,
# and readme_add_subdirectory around its add_subdirectory block, with this
# source tree at path/to/range; readme_fetchcontent around its FetchContent
# block, pointed at this source tree, then the find_package block, which
# OVERRIDE_FIND_PACKAGE must lead to that copy. A README that has drifted
# from range fails here.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

# Gives, in the variable out, the machine and the class that readelf names for
# the ELF file or the first object of the archive in path.
function(elf_machine out path)
  execute_process(COMMAND ${READELF} --file-header ${path}
                  RESULT_VARIABLE status OUTPUT_VARIABLE header)
  if(NOT status EQUAL 0 OR
     NOT header MATCHES "Class: +([^\n]*)\n.*Machine: +([^\n]*)")
    message(FATAL_ERROR "${READELF} names no ELF class and machine for ${path}")
  endif()
  set(${out} "${CMAKE_MATCH_2} (${CMAKE_MATCH_1})" PARENT_SCOPE)
endfunction()

readme_block(program cpp "int main")
readme_block(expected text "")
file(MAKE_DIRECTORY ${test_dir}/app)
file(WRITE ${test_dir}/app/app.cpp "${program}")

# Builds app in a project whose CMakeLists.txt is the README's blocks that
# follow BLOCKS, configured with the options after OPTIONS, then runs it.
# find_package(range) must have found the package in the folder that the
# CMake expression after PACKAGE_DIR gives, where there is one.
function(build_app)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PACKAGE_DIR" "BLOCKS;OPTIONS")
  set(project "cmake_minimum_required(VERSION 3.25)
project(app LANGUAGES CXX)
add_executable(app app.cpp)
")
  foreach(text IN LISTS arg_BLOCKS)
    readme_block(block cmake "${text}")
    string(APPEND project "${block}")
  endforeach()
  if(arg_PACKAGE_DIR)
    set(package_dir "${arg_PACKAGE_DIR}")
    string(CONFIGURE [[
file(REAL_PATH "${range_DIR}" found)
file(REAL_PATH "@package_dir@" expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "find_package(range) found \"${range_DIR}\", not the "
                      "package in ${expected}")
endif()
]] check @ONLY)
    string(APPEND project "${check}")
  endif()
  file(WRITE ${test_dir}/app/CMakeLists.txt "${project}")
  run(${CMAKE_COMMAND} -S ${test_dir}/app -B ${test_dir}/build ${build_options}
      ${arg_OPTIONS})
  run(${CMAKE_COMMAND} --build ${test_dir}/build ${config_option})
  built_program(app ${test_dir}/build app)
  execute_process(COMMAND ${EMULATOR} ${app} TIMEOUT 5 RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

if(TEST_NAME STREQUAL "readme_example")
  # The README's command is c++ alone, without the build's flags, which a
  # library built with them may need at the link.
  if(" ${FLAGS_CXX} ${FLAGS_EXE_LINKER} " MATCHES " (-fsanitize=[^ ]*|--coverage) ")
    not_run("the README's c++ command does not take the build's \
${CMAKE_MATCH_1}, which its library needs")
  endif()
  if(absolute_package)
    not_run("${package_reason}")
  endif()
  # The README's command is for a machine whose c++ makes the programs
  # that it runs itself.
  if(EMULATOR)
    not_run("the build's programs run here only through an emulator, and \
the README's command runs its program itself")
  endif()
  find_tool(cxx c++)
  file(WRITE ${test_dir}/probe.cpp "int probe() { return 0; }\n")
  run(${cxx} -c ${test_dir}/probe.cpp -o ${test_dir}/probe.o)
  path_on_disk(lib_dir ${full_install} ${LIBDIR})
  elf_machine(cxx_machine ${test_dir}/probe.o)
  elf_machine(library_machine ${lib_dir}/${library_linker_file})
  if(NOT cxx_machine STREQUAL library_machine)
    not_run("the README's c++ makes code for ${cxx_machine}, and the \
build's compiler for ${library_machine}")
  endif()
  readme_block(command sh "pkg-config")
  # The home that the README installs into is here scratch_installs'
  # prefix, whose name holds blanks, quotes, # and $. The README says to
  # read another library folder for lib where the install chose one.
  path_on_disk(prefix ${full_install} "")
  file(MAKE_DIRECTORY ${test_dir}/home)
  file(CREATE_LINK ${prefix} ${test_dir}/home/.local SYMBOLIC)
  if(NOT IS_ABSOLUTE "${LIBDIR}")
    string(REPLACE "~/.local/lib/" "~/.local/${LIBDIR}/" command "${command}")
  endif()
  find_tool(bash bash)
  set(ENV{HOME} ${test_dir}/home)
  if(shared)
    # As the README says for a shared library.
    set(ENV{LD_LIBRARY_PATH} ${test_dir}/home/.local/${LIBDIR})
  endif()
  execute_process(COMMAND ${bash} -ec "${command}" WORKING_DIRECTORY ${test_dir}/app
                  TIMEOUT 120 RESULT_VARIABLE status OUTPUT_VARIABLE output)
elseif(TEST_NAME STREQUAL "readme_find_package")
  if(absolute_package)
    not_run("${package_reason}")
  endif()
  find_package_can_read()
  path_on_disk(prefix ${full_install} "")
  path_on_disk(package_dir ${full_install} ${LIBDIR}/cmake/range)
  # As find_package.cmake says of the Makefile generator and this prefix.
  build_app(BLOCKS "find_package(range" PACKAGE_DIR "\${README_PACKAGE_DIR}"
            OPTIONS -DCMAKE_PREFIX_PATH=${prefix}
                    -DREADME_PACKAGE_DIR=${package_dir}
                    -DCMAKE_SUPPRESS_REGENERATION=ON)
elseif(TEST_NAME STREQUAL "readme_add_subdirectory")
  # The README's copy of the source tree, at the path that it names.
  file(MAKE_DIRECTORY ${test_dir}/app/path/to)
  file(CREATE_LINK ${SOURCE_DIR} ${test_dir}/app/path/to/range SYMBOLIC)
  build_app(BLOCKS "add_subdirectory(")
else()
  fetchcontent_can_read()
  build_app(BLOCKS "FetchContent_Declare" "find_package(range"
            PACKAGE_DIR "\${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}"
            OPTIONS -DFETCHCONTENT_SOURCE_DIR_RANGE=${SOURCE_DIR})
endif()
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the README's example ended with ${status} and printed "
                      "\"${output}\", not what the README shows:\n${expected}")
endif()
