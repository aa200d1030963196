# SPDX-License-Identifier: MIT
# The manual page as the install writes it says what the program does and
# names what the library holds: its EXIT STATUS gives the status of a
# written line, then the one of a failed write (standard output closed, or
# /dev/full), as the program ends with them; each command of its EXAMPLES,
# run by sh, prints what the page shows; and it names each function that
# range_functions.h declares. Then groff reads it without a warning of any
# kind: each would be a request or an escape that man shows wrongly, or not
# at all. Run with cmake -P and SETTINGS (tests/CMakeLists.txt).
include(${CMAKE_CURRENT_LIST_DIR}/script_test.cmake)

file(READ ${BUILD_DIR}/range.1 page)

# Gives, in the variable out, the text of the page's section name, up to the
# next.
function(section out name)
  string(FIND "${page}" "\n.SH ${name}\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "range.1 has no section ${name}")
  endif()
  string(LENGTH "\n.SH ${name}\n" length)
  math(EXPR at "${at} + ${length}")
  string(SUBSTRING "${page}" ${at} -1 text)
  string(FIND "${text}" "\n.SH " end)
  string(SUBSTRING "${text}" 0 ${end} text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(name IN LISTS FUNCTIONS)
  if(NOT page MATCHES "(^|[^A-Za-z0-9_])${name}([^A-Za-z0-9_]|$)")
    message(FATAL_ERROR "range.1 (range.1.in) does not name ${name}, which "
                        "range_functions.h declares")
  endif()
endforeach()

# The program as the page's commands call it, by its name on PATH.
find_tool(sh sh)
file(MAKE_DIRECTORY ${test_dir}/bin)
if(EMULATOR)
  # A foreign program runs only through the emulator, by a script of its name.
  set(words "")
  foreach(word IN LISTS EMULATOR PROGRAM)
    string(REPLACE "'" "'\\''" word "${word}")
    string(APPEND words "'${word}' ")
  endforeach()
  file(WRITE ${test_dir}/bin/range "#!/bin/sh\nexec ${words}\"$@\"\n")
  file(CHMOD ${test_dir}/bin/range PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
else()
  file(CREATE_LINK ${PROGRAM} ${test_dir}/bin/range SYMBOLIC)
endif()
set(ENV{PATH} "${test_dir}/bin:$ENV{PATH}")

# Gives, in the variable out, what the shell command prints, its errors in
# order among its output, and status to how it ended.
function(shell out command)
  execute_process(COMMAND ${sh} -c "exec 2>&1\n${command}" TIMEOUT 5
                  WORKING_DIRECTORY ${test_dir} RESULT_VARIABLE result
                  OUTPUT_VARIABLE output)
  set(${out} "${output}" PARENT_SCOPE)
  set(status "${result}" PARENT_SCOPE)
endfunction()

section(statuses "EXIT STATUS")
string(REGEX MATCHALL "\\.TP\n\\.B [0-9]+\n" statuses "${statuses}")
list(TRANSFORM statuses REPLACE "^\\.TP\n\\.B ([0-9]+)\n$" "\\1")
shell(output "range >/dev/null")
set(written ${status})
shell(output "range >&-")
set(closed ${status})
shell(output "range >/dev/full")
if(NOT written EQUAL 0 OR NOT closed STREQUAL status)
  message(FATAL_ERROR "range ended with ${written} where it wrote the line, "
                      "${closed} where standard output was closed and "
                      "${status} where it was /dev/full")
endif()
if(NOT statuses STREQUAL "${written};${status}")
  list(JOIN statuses ", " statuses)
  message(FATAL_ERROR "range.1's EXIT STATUS gives \"${statuses}\", but range "
                      "ends with ${written} where the line is written and "
                      "${status} where it cannot be (standard output closed, "
                      "/dev/full)")
endif()

# The example: commands after "$ ", each followed by the lines it prints,
# read a line at a time, as a list would split the commands at semicolons.
section(example "EXAMPLES")
string(REGEX REPLACE "^\\.EX\n(.*\n)\\.EE\n?$" "\\1" example "${example}")
string(REPLACE "\\-" "-" example "${example}")
if(NOT example MATCHES "^\\$ " OR example MATCHES "\\\\|(^|\n)\\.")
  message(FATAL_ERROR "range.1's EXAMPLES is not one .EX block of commands "
                      "after \"$ \", with \\- as its only escape:\n${example}")
endif()
# Runs command, which must print expected.
function(expect_printed command expected)
  shell(output "${command}")
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "range.1's example \"${command}\" printed\n${output}"
                        "where the page shows\n${expected}")
  endif()
endfunction()
set(command "")
while(NOT example STREQUAL "")
  string(FIND "${example}" "\n" end)
  string(SUBSTRING "${example}" 0 ${end} line)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${example}" ${end} -1 example)
  if(line MATCHES "^\\$ (.*)$")
    if(NOT command STREQUAL "")
      expect_printed("${command}" "${expected}")
    endif()
    set(command "${CMAKE_MATCH_1}")
    set(expected "")
  else()
    string(APPEND expected "${line}\n")
  endif()
endwhile()
expect_printed("${command}" "${expected}")

find_tool(groff groff)
execute_process(COMMAND ${groff} -man -ww -z ${BUILD_DIR}/range.1
                RESULT_VARIABLE status ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  message(FATAL_ERROR "groff ended with ${status} on range.1:\n${warnings}")
endif()
