# SPDX-License-Identifier: MIT
# An install prefix that range.pc cannot name is refused, with the reason,
# before anything is written; so is a network path (//) staged in DESTDIR,
# which CMake refuses there, while without DESTDIR it installs; and so is a
# prefix with a folder that the installing user cannot write.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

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

# A prefix whose manual page folder this user cannot write: the whole install
# stops, saying so, before range.pc, the program or any other file of range's
# is written, while the Development component, which has no manual page,
# installs there. Root installs without CAP_DAC_OVERRIDE, by which it could
# write anywhere.
set(prefix ${test_dir}/unwritable)
set(man_dir ${prefix}/${MANDIR})
file(MAKE_DIRECTORY ${man_dir})
file(CHMOD ${man_dir} PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ
     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  find_tool(setpriv setpriv)
  set(install_as ${setpriv} --bounding-set=-dac_override)
endif()
# The folder cannot be written, and the scratch build, where the install
# writes its manifest, can.
foreach(condition IN ITEMS "!;-w;${man_dir}" "-w;${scratch_build}")
  execute_process(COMMAND ${install_as} test ${condition} RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    list(JOIN condition " " condition)
    string(STRIP "${errors}" errors)
    not_run("the other refusals passed, but an unwritable folder could not be \
tried here, as \"test ${condition}\" ended with ${status} ${errors}")
  endif()
endforeach()
install_build("" --prefix ${prefix})
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
string(FIND "${errors}" "cannot write to ${man_dir}, so range cannot be installed"
       refused)
files_in(made ${prefix} RECURSE)
if(status EQUAL 0 OR refused LESS 0 OR made)
  message(FATAL_ERROR "an install under ${prefix}, whose ${MANDIR} cannot be "
                      "written, was not refused before it wrote \"${made}\":\n"
                      "${errors}")
endif()
install_build("" --prefix ${prefix} --component Development)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the Development component did not install under "
                      "${prefix}, whose ${MANDIR} cannot be written:\n${errors}")
endif()
