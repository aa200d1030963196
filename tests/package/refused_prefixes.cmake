# SPDX-License-Identifier: MIT
# An install prefix that range.pc cannot name is refused, with the reason,
# before anything is written.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

foreach(name IN ITEMS "un\${x}named" "back\\slash")
  execute_process(
    COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG}
            --prefix "${here}/${name}" --component Development
    WORKING_DIRECTORY ${here} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  # CMake wraps the message's lines.
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  string(FIND "${errors}" "so range cannot be installed under ${here}/"
         refused)
  if(status EQUAL 0 OR refused LESS 0)
    message(FATAL_ERROR "an install under ${name} was not refused:\n${errors}")
  endif()
endforeach()
# CMake, which reads a backslash as a separator, would have made "back".
files_in(made ${here})
if(made)
  message(FATAL_ERROR "the refused installs created ${made} in ${here}")
endif()
