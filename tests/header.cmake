# SPDX-License-Identifier: MIT
# Fails unless range_functions.h, read by the build's compiler as C++, is
# main.cpp's three declarations and nothing else, and defines no macro but
# its include guard and its version: a declaration with another result,
# other parameters or without noexcept, a function or type of its own,
# inline or not, a helper macro left defined, or another header's contents
# all fail. Run with cmake -P and SETTINGS (tests/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

set(header ${SOURCE_DIR}/range_functions.h)
file(STRINGS ${SOURCE_DIR}/main.cpp declarations
     REGEX "^int get[A-Za-z]+\\(.*;$")
list(JOIN declarations " " expected)

# What the compiler sees of a file: its tokens, one blank apart, or the
# macros defined at its end.
function(preprocess out)
  execute_process(COMMAND ${CXX} ${STD} -x c++ -E ${ARGN}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CXX} could not preprocess ${ARGN}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

preprocess(tokens -P ${header})
string(REGEX REPLACE "[ \t\r\n]+" " " tokens "${tokens}")
string(STRIP "${tokens}" tokens)
if(NOT tokens STREQUAL expected)
  message(FATAL_ERROR "range_functions.h holds\n  ${tokens}\n"
                      "but main.cpp declares\n  ${expected}")
endif()

# The names of the macros defined there, but for the compiler's own.
preprocess(builtin -dM /dev/null)
preprocess(macros -dM ${header})
string(REGEX MATCHALL "#define [A-Za-z0-9_]+" builtin "${builtin}")
string(REGEX MATCHALL "#define [A-Za-z0-9_]+" macros "${macros}")
list(REMOVE_ITEM macros ${builtin})
list(TRANSFORM macros REPLACE "^#define " "")
set(expected RANGE_FUNCTIONS_H RANGE_VERSION_MAJOR RANGE_VERSION_MINOR
             RANGE_VERSION_PATCH)
list(SORT macros)
list(SORT expected)
if(NOT macros STREQUAL expected)
  message(FATAL_ERROR "range_functions.h defines the macros ${macros}, not "
                      "its include guard and version alone: ${expected}")
endif()
