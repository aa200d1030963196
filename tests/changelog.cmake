# SPDX-License-Identifier: MIT
# CHANGELOG.md runs newest first: "## Unreleased", then a dated heading for
# each version, each lower than the one before, the newest being the version
# that range_functions.h gives, with at least one entry under it, as a
# release moves the entries there. A version raised without its section, a
# section dated for a version that the header does not give yet, a section
# left empty with its entries under Unreleased, and a heading of another
# form all fail. 1.0 stands for 1.0.0, the name it was released under. Run
# with cmake -P and SETTINGS (tests/CMakeLists.txt).
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

file(STRINGS ${SOURCE_DIR}/CHANGELOG.md lines REGEX "^(## |- )")
set(date "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
set(where "CHANGELOG.md's headings must be \"## Unreleased\", then \
\"## <version> - <date>\" for each version, newest first")
set(section "")
set(newest "")
set(newest_entries 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^## ")
    if(NOT newest STREQUAL "" AND section STREQUAL newest)
      math(EXPR newest_entries "${newest_entries} + 1")
    endif()
  elseif(section STREQUAL "")
    if(NOT line STREQUAL "## Unreleased")
      message(FATAL_ERROR "${where}; the first is \"${line}\"")
    endif()
    set(section Unreleased)
  elseif(line MATCHES "^## ([0-9]+\\.[0-9]+)(\\.[0-9]+)? - ${date}$")
    set(version "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    if(NOT CMAKE_MATCH_2)
      string(APPEND version .0)
    endif()
    if(newest STREQUAL "")
      set(newest ${version})
    elseif(NOT version VERSION_LESS section)
      message(FATAL_ERROR "${where}; ${version} comes after ${section}")
    endif()
    set(section ${version})
  else()
    message(FATAL_ERROR "${where}, not \"${line}\"")
  endif()
endforeach()
if(NOT newest STREQUAL VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest section is \"${newest}\", but "
                      "range_functions.h gives the version ${VERSION}: a "
                      "release needs its dated heading, and a heading its "
                      "version in the header")
endif()
if(newest_entries EQUAL 0)
  message(FATAL_ERROR "CHANGELOG.md's section for ${VERSION} holds no entry: "
                      "a release moves the entries under Unreleased there")
endif()
