# SPDX-License-Identifier: MIT
# What the installs hold: each component's files, the whole install's and
# its manifest; the library's symbols and what the shared library needs; the
# installed program, stripped, and its manual page.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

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

# Fails unless the files under the scratch folder root are those that
# follow, each relative to the prefix or absolute.
function(expect_files root)
  files_in(found ${root} RECURSE)
  set(expected "")
  foreach(path IN LISTS ARGN)
    path_on_disk(path ${root} ${path})
    file(RELATIVE_PATH path ${root} ${path})
    list(APPEND expected ${path})
  endforeach()
  expect_same("${root} (the files that tests/package/package_test.cmake lists)"
              found ${expected})
endfunction()

path_on_disk(lib_dir ${full_install} ${LIBDIR})
if(shared)
  # The name that callers built against the library ask the loader for.
  # The tag, and the name in brackets, are the same in every language.
  execute_process(COMMAND ${READELF} --dynamic ${lib_dir}/${library_file}
                  OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[([^]\n]*)\\]"
     OR NOT CMAKE_MATCH_1 STREQUAL library_soname_file)
    message(FATAL_ERROR "the library's SONAME is \"${CMAKE_MATCH_1}\", not "
                        "${library_soname_file}: it is the ABI's major "
                        "version, which only a change that breaks callers "
                        "built against an earlier release may raise, and "
                        "then by hand, here too")
  endif()
endif()

expect_files(${WORK_DIR}/runtime ${runtime})
expect_files(${WORK_DIR}/development ${development})
expect_files(${full_install} ${runtime} ${development})
file(STRINGS ${written_manifests}/installed.txt manifest ENCODING UTF-8)
set(listed "")
foreach(path IN LISTS runtime development)
  path_in_manifest(path ${full_install} ${path})
  list(APPEND listed ${path})
endforeach()
expect_same("install_manifest.txt" manifest ${listed})

# The library defines nothing but its functions, not even weak template
# code, which could clash with a caller's or be taken for it, and takes
# nothing from the C++ runtime, so that a program that links it gets no
# streams or start-up code of the library's, whatever C++ library it uses.
# The shared library exports nothing else, and needs libc alone, and the
# sanitizers' runtimes where it is built with them.
set(library ${library_linker_file})
set(nm_args --format=posix ${library})
if(shared)
  set(library ${library_file})
  set(nm_args -D --format=posix ${library})
endif()
# nm run in the library's folder names no other folder in its output.
function(library_symbols out)
  execute_process(
    COMMAND ${NM} ${ARGN} ${nm_args} WORKING_DIRECTORY ${lib_dir}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${library}")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n]+ [A-Za-z]" symbols "${symbols}")
  # Without absolute symbols (type A), which hold a number, not code or
  # data: the link's flags define them, as Gentoo's
  # -Wl,--defsym=__gentoo_check_ldflags__=0 does, and C++ code never does.
  list(FILTER symbols EXCLUDE REGEX " A$")
  # Without the version that a shared library's references name.
  list(TRANSFORM symbols REPLACE "^\n?([^ @]+)[^ ]* .$" "\\1")
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()
# Left out: what clang's -fsanitize=function adds beside every function, the
# type information of int(int, int, int), weak, and the C++ runtime's class
# of it; and glibc's exit handlers.
library_symbols(defined -g --defined-only)
list(FILTER defined EXCLUDE REGEX "^_ZT[IS]FiiiiE$")
# Nor what the toolchain puts in every shared library that the build's flags
# link, such as the coverage runtime's names with --coverage: what a library
# of one function exports beside it.
if(shared)
  file(WRITE ${test_dir}/probe.cpp "int range_probe() { return 0; }\n")
  separate_arguments(flags UNIX_COMMAND "${FLAGS_CXX} ${FLAGS_EXE_LINKER}")
  run(${CXX} ${flags} -fPIC -shared ${test_dir}/probe.cpp -o ${test_dir}/probe.so)
  block(PROPAGATE toolchain_symbols)
    set(lib_dir ${test_dir})
    set(library probe.so)
    set(nm_args -D --format=posix ${library})
    library_symbols(toolchain_symbols --defined-only)
  endblock()
  list(REMOVE_ITEM toolchain_symbols _Z11range_probev)
  foreach(symbol IN LISTS toolchain_symbols)
    list(REMOVE_ITEM defined ${symbol})
  endforeach()
endif()
file(STRINGS ${SOURCE_DIR}/tests/symbols.txt functions REGEX "^[^#]")
expect_same("${library}'s global symbols, against tests/symbols.txt's list \
of the functions (a function added to the library is added there too)"
            defined ${functions})
library_symbols(undefined --undefined-only)
set(function_sanitizer _ZTVN10__cxxabiv120__function_type_infoE)
list(FILTER undefined INCLUDE REGEX "^(_Z|__gxx_|__cxa_|__dynamic_cast$)")
list(FILTER undefined EXCLUDE REGEX
     "^(${function_sanitizer}|__cxa_(atexit|finalize|thread_atexit_impl))$")
expect_same("what ${library} takes from the C++ runtime" undefined)
if(shared)
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]*\\]" needed "${dynamic}")
  list(TRANSFORM needed REPLACE ".*\\[(.*)\\]" "\\1")
  # In a sanitizer build, the sanitizers' runtimes come on top.
  if(" ${FLAGS_CXX} " MATCHES " -fsanitize=")
    list(FILTER needed EXCLUDE REGEX "^lib(a|hwa|l|m|t|ub)san\\.so")
  endif()
  expect_same("what ${library} needs (NEEDED)" needed libc.so.6)
endif()

path_on_disk(program ${full_install} ${BINDIR}/range)
run_range(${program})
execute_process(COMMAND ${NM} ${program}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0 OR NOT symbols STREQUAL "")
  message(FATAL_ERROR "install --strip left the program unstripped (${NM} "
                      "ended with ${status})")
endif()
path_on_disk(manual ${full_install} ${MANDIR}/man1/range.1)
file(STRINGS ${manual} title REGEX "^\\.TH ")
string(FIND "${title}" "\"range ${VERSION}\"" at)
if(at LESS 0)
  message(FATAL_ERROR "the manual page is not of range ${VERSION}: ${title}")
endif()
