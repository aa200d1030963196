# SPDX-License-Identifier: MIT
# What the installs hold: each component's files, the whole install's and
# its manifest; the library's symbols and what the shared library needs; the
# installed program, stripped, and its manual page.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# Fails unless the list named by found_var holds the items that follow, in
# any order; what names what it lists.
function(expect_same what found_var)
  set(found ${${found_var}})
  set(expected ${ARGN})
  list(SORT found)
  list(SORT expected)
  if(NOT "${found}" STREQUAL "${expected}")
    list(JOIN found "\n  " found)
    list(JOIN expected "\n  " expected)
    message(FATAL_ERROR "${what} holds\n  ${found}\nbut should hold\n  "
                        "${expected}")
  endif()
endfunction()

# Fails unless the files under dir, relative to it, are the expected ones.
function(expect_files dir)
  files_in(found ${dir} RECURSE)
  expect_same(${dir} found ${ARGN})
endfunction()

expect_files(${WORK_DIR}/runtime ${runtime})
expect_files(${WORK_DIR}/development ${development})
expect_files(${installed} ${runtime} ${development})
file(STRINGS ${written}/installed.txt manifest ENCODING UTF-8)
set(listed ${runtime} ${development})
list(TRANSFORM listed PREPEND "${installed}/")
expect_same("install_manifest.txt" manifest ${listed})

# The library defines nothing but the three functions, not even weak
# template code, which could clash with a caller's or be taken for it, and
# takes nothing from the C++ runtime, so that a program that links it gets
# no streams or start-up code of the library's, whatever C++ library it
# uses. The shared library exports nothing else, and needs no C++ library.
set(library ${library_linker_file})
set(nm_args --format=posix ${library})
if(shared)
  set(library ${library_file})
  set(nm_args -D --format=posix ${library})
endif()
# nm run in the library's folder names no other folder in its output.
function(library_symbols out)
  execute_process(
    COMMAND ${NM} ${ARGN} ${nm_args} WORKING_DIRECTORY ${installed}/${LIBDIR}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${library}")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n]+ [A-Za-z]" symbols "${symbols}")
  # Without the version that a shared library's references name.
  list(TRANSFORM symbols REPLACE "^\n?([^ @]+)[^ ]* .$" "\\1")
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()
# Left out: what clang's -fsanitize=function adds beside every function, the
# type information of int(int, int, int), weak, and the C++ runtime's class
# of it; and glibc's exit handlers.
library_symbols(defined -g --defined-only)
list(FILTER defined EXCLUDE REGEX "^_ZT[IS]FiiiiE$")
expect_same("${library}'s global symbols" defined
            _Z10getBiggestiii _Z11getSmallestiii _Z8getRangeiii)
library_symbols(undefined --undefined-only)
set(function_sanitizer _ZTVN10__cxxabiv120__function_type_infoE)
list(FIND undefined ${function_sanitizer} function_sanitized)
list(FILTER undefined INCLUDE REGEX "^(_Z|__gxx_|__cxa_|__dynamic_cast$)")
list(FILTER undefined EXCLUDE REGEX
     "^(${function_sanitizer}|__cxa_(atexit|finalize|thread_atexit_impl))$")
expect_same("what ${library} takes from the C++ runtime" undefined)
if(shared AND function_sanitized LESS 0)
  execute_process(COMMAND ${READELF} --dynamic ${installed}/${LIBDIR}/${library}
                  OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  # Its own name, so that a section that was not read cannot pass.
  if(NOT status EQUAL 0 OR NOT dynamic MATCHES "\\(SONAME\\)")
    message(FATAL_ERROR "${READELF} could not read ${library}")
  endif()
  # The tag, and the name in brackets, are the same in every language.
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[lib(std)?c\\+\\+[^]\n]*\\]"
         needed "${dynamic}")
  if(needed)
    message(FATAL_ERROR "${library} needs a C++ library: ${needed}")
  endif()
endif()

run_range(${installed}/${BINDIR}/range)
execute_process(COMMAND ${NM} ${installed}/${BINDIR}/range
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT symbols STREQUAL "")
  message(FATAL_ERROR "install --strip left the program unstripped (${NM} "
                      "ended with ${status})")
endif()
file(STRINGS ${installed}/${MANDIR}/man1/range.1 title REGEX "^\\.TH ")
string(FIND "${title}" "\"range ${VERSION}\"" at)
if(at LESS 0)
  message(FATAL_ERROR "the manual page is not of range ${VERSION}: ${title}")
endif()
