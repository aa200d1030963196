# SPDX-License-Identifier: MIT
# Fails unless range_functions.h, read by the build's compiler in each
# standard from C++98 to C++20, is main.cpp's declarations and nothing
# else, throw() in C++98 and noexcept from C++11 on, and defines no macro but
# its include guard and its version: a declaration with another result,
# other parameters or another throw() or noexcept in any standard, a
# function or type of its own, inline or not, a helper macro left defined,
# or another header's contents all fail. clang++ then compiles it in each
# standard with -Wdeprecated -Werror, which a throw() from C++11 on fails,
# as g++ gives no such warning. The README's list of the functions gives the
# same declarations, in the same order. Run with cmake -P and SETTINGS
# (tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

set(header ${SOURCE_DIR}/range_functions.h)
file(STRINGS ${SOURCE_DIR}/main.cpp declarations
     REGEX "^int get[A-Za-z]+\\(.*;$")

# Text as a line of tokens, one blank apart: the preprocessor's spacing
# around punctuation is its own.
function(tokens_of out text)
  string(REGEX REPLACE "([(),;])" " \\1 " text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# What the compiler sees of a file in a standard: its tokens, or the macros
# defined at its end.
function(preprocess out std)
  execute_process(COMMAND ${CXX} -std=${std} -x c++ -E ${ARGN}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CXX} -std=${std} could not preprocess ${ARGN}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Each standard, and the throw() or noexcept that the header gives the
# functions there.
set(standards c++98 c++11 c++14 c++17 c++20)
foreach(std IN LISTS standards)
  list(JOIN declarations " " expected)
  if(std STREQUAL "c++98")
    string(REGEX REPLACE "\\) noexcept;" ") throw();" expected "${expected}")
  endif()
  tokens_of(expected "${expected}")
  preprocess(text ${std} -P ${header})
  tokens_of(text "${text}")
  if(NOT text STREQUAL expected)
    message(FATAL_ERROR "range_functions.h in ${std} holds\n  ${text}\n"
                        "but should hold main.cpp's declarations, as ${std} has "
                        "them:\n  ${expected}")
  endif()

  # The names of the macros defined there, but for the compiler's own.
  preprocess(builtin ${std} -dM /dev/null)
  preprocess(macros ${std} -dM ${header})
  string(REGEX MATCHALL "#define [A-Za-z0-9_]+" builtin "${builtin}")
  string(REGEX MATCHALL "#define [A-Za-z0-9_]+" macros "${macros}")
  list(REMOVE_ITEM macros ${builtin})
  list(TRANSFORM macros REPLACE "^#define " "")
  set(expected RANGE_FUNCTIONS_H RANGE_VERSION_MAJOR RANGE_VERSION_MINOR
               RANGE_VERSION_PATCH)
  list(SORT macros)
  list(SORT expected)
  if(NOT macros STREQUAL expected)
    message(FATAL_ERROR "range_functions.h in ${std} defines the macros "
                        "${macros}, not its include guard and version alone: "
                        "${expected}")
  endif()
endforeach()

# The README's list: an item for each function, whose code is its
# declaration without noexcept.
file(STRINGS ${SOURCE_DIR}/README.md listed REGEX "^- `[^`]*\\(.*`:")
list(TRANSFORM listed REPLACE "^- `([^`]*)`:.*$" "\\1")
set(expected "${declarations}")
list(TRANSFORM expected REPLACE " noexcept;$" "")
if(NOT listed STREQUAL expected)
  list(JOIN listed "\n  " listed)
  list(JOIN expected "\n  " expected)
  message(FATAL_ERROR "the README's list of the functions gives\n  ${listed}\n"
                      "but main.cpp declares\n  ${expected}")
endif()

find_tool(clang clang++)
set(flags -Wall -Wextra -Wdeprecated -pedantic-errors -Werror)
foreach(std IN LISTS standards)
  execute_process(COMMAND ${clang} -std=${std} ${flags} -fsyntax-only -x c++ ${header}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    list(JOIN flags " " flags)
    message(FATAL_ERROR "clang++ -std=${std} ${flags} fails on "
                        "range_functions.h:\n${errors}")
  endif()
endforeach()
