# SPDX-License-Identifier: MIT
# The README's example, app.cpp, built as the README builds it, prints what
# the README shows: readme_example runs its shell command, as it stands,
# against the install that the install test made, and readme_fetchcontent
# builds it in a project around the README's FetchContent block, pointed at
# this source tree. A README that has drifted from range fails here.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# Sets out to the machine and the class that readelf names for the ELF file
# or the first object of the archive in path.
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
  found_path(lib_dir ${full_install} ${LIBDIR})
  elf_machine(cxx_machine ${test_dir}/probe.o)
  elf_machine(library_machine ${lib_dir}/${library_linker_file})
  if(NOT cxx_machine STREQUAL library_machine)
    not_run("the README's c++ makes code for ${cxx_machine}, and the \
build's compiler for ${library_machine}")
  endif()
  readme_block(command sh "pkg-config")
  # The home that the README installs into is here the install test's
  # prefix, whose name holds blanks, quotes, # and $. The README says to
  # read another library folder for lib where the install chose one.
  found_path(prefix ${full_install} "")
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
else()
  fetchcontent_can_read()
  readme_block(fetch cmake "FetchContent_Declare")
  file(WRITE ${test_dir}/app/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(app LANGUAGES CXX)
add_executable(app app.cpp)
${fetch}")
  run(${CMAKE_COMMAND} -S ${test_dir}/app -B ${test_dir}/build ${build_options}
      -DFETCHCONTENT_SOURCE_DIR_RANGE=${SOURCE_DIR})
  run(${CMAKE_COMMAND} --build ${test_dir}/build ${config_option})
  built_program(app ${test_dir}/build app)
  execute_process(COMMAND ${EMULATOR} ${app} TIMEOUT 5 RESULT_VARIABLE status
                  OUTPUT_VARIABLE output)
endif()
if(NOT status EQUAL 0 OR NOT output STREQUAL expected)
  message(FATAL_ERROR "the README's example ended with ${status} and printed "
                      "\"${output}\", not what the README shows:\n${expected}")
endif()
