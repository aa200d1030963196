# SPDX-License-Identifier: MIT
# An install prefix that range.pc cannot name is refused, with the reason,
# before anything is written; so is a network path (//) staged in DESTDIR,
# which CMake refuses there, while without DESTDIR it installs.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

# Its last install is not staged, and would write to the absolute folders.
if(absolute)
  not_run("an install without DESTDIR would write to the absolute \
${absolute} whatever the prefix")
endif()

# Installs the Development component under prefix; sets status, and errors
# to what it printed on standard error, its blanks folded, as CMake wraps
# the message's lines.
function(install_under prefix)
  install_build("" --prefix "${prefix}" --component Development)
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  set(status "${status}" PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

foreach(name IN ITEMS "un\${x}named" "back\\slash")
  install_under("${test_dir}/${name}")
  string(FIND "${errors}" "so range cannot be installed under ${test_dir}/"
         refused)
  if(status EQUAL 0 OR refused LESS 0)
    message(FATAL_ERROR "an install under ${name} was not refused:\n${errors}")
  endif()
endforeach()

# A second slash in front makes this test's folder a network path.
set(ENV{DESTDIR} ${test_dir}/stage)
install_under("/${test_dir}/network")
unset(ENV{DESTDIR})
string(FIND "${errors}" "/${test_dir}/network begins with //" refused)
if(status EQUAL 0 OR refused LESS 0)
  message(FATAL_ERROR "an install under /${test_dir}/network staged in DESTDIR "
                      "was not refused:\n${errors}")
endif()

# CMake, which reads a backslash as a separator, would have made "back".
files_in(made ${test_dir})
if(made)
  message(FATAL_ERROR "the refused installs created ${made} in ${test_dir}")
endif()

install_under("/${test_dir}/network")
if(NOT status EQUAL 0 OR NOT EXISTS ${test_dir}/network/${LIBDIR}/pkgconfig/range.pc)
  message(FATAL_ERROR "an install under /${test_dir}/network without DESTDIR "
                      "failed:\n${errors}")
endif()
