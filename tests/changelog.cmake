# SPDX-License-Identifier: MIT
# CHANGELOG.md has an Unreleased section, and a section for the version that
# range_functions.h gives, dated, as a release moves the entries there: a
# version raised without its section fails. 1.0 stands for 1.0.0, the name
# it was released under. Run with cmake -P and SETTINGS
# (tests/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

file(STRINGS ${SOURCE_DIR}/CHANGELOG.md headings REGEX "^## ")
set(date "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
set(unreleased OFF)
set(released OFF)
foreach(heading IN LISTS headings)
  if(heading STREQUAL "## Unreleased")
    set(unreleased ON)
  elseif(heading MATCHES "^## ([0-9]+\\.[0-9]+)(\\.[0-9]+)? - ${date}$")
    set(version "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_2)
      string(APPEND version .0)
    endif()
    if(version STREQUAL VERSION)
      set(released ON)
    endif()
  endif()
endforeach()
if(NOT unreleased OR NOT released)
  message(FATAL_ERROR "CHANGELOG.md needs a heading \"## Unreleased\" and one "
                      "\"## ${VERSION} - <date>\" for the version that "
                      "range_functions.h gives")
endif()
