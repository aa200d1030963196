# SPDX-License-Identifier: MIT
# Installs the build into the scratch prefixes that the other package tests
# read: whole and stripped under a name that pkg-config reads specially, by
# component, once more and then moved, and staged for /usr; where an install
# folder is absolute, each staged in its folder, and none moved. Each
# install's manifest is kept for installed_files, and the build folder's
# own stay as the user's installs wrote them.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${WORK_DIR}/runtime ${WORK_DIR}/development ${full_install}
     ${WORK_DIR}/relocatable ${moved_install} ${usr_install} ${written_manifests})
file(MAKE_DIRECTORY ${written_manifests})

# What an install could write in the build folder but its manifests: the
# files at its top, where the install code's paths lead, named with their
# content.
function(top_files out)
  files_in(files ${BUILD_DIR})
  set(state "")
  foreach(file IN LISTS files)
    if(NOT IS_DIRECTORY "${BUILD_DIR}/${file}"
       AND NOT file MATCHES "^install_manifest")
      file(SHA256 "${BUILD_DIR}/${file}" content)
      list(APPEND state "${file} ${content}")
    endif()
  endforeach()
  set(${out} "${state}" PARENT_SCOPE)
endfunction()
top_files(before)

# Installs into the scratch folder root, from this test's empty folder,
# which must stay so, and keeps the manifest that the install wrote as
# name.txt.
function(install_to name root)
  prefix_of_install(prefix "${root}")
  if(NOT prefix STREQUAL root)
    set(ENV{DESTDIR} "${root}")
  endif()
  install_build(${written_manifests}/${name}.txt --prefix ${prefix} ${ARGN})
  unset(ENV{DESTDIR})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the install to ${prefix} in ${root} ended with "
                        "${status}:\n${output}${errors}")
  endif()
endfunction()

install_to(runtime ${WORK_DIR}/runtime --component Runtime)
install_to(development ${WORK_DIR}/development --component Development)
install_to(installed ${full_install} --strip)
if(NOT absolute)
  install_to(relocatable ${WORK_DIR}/relocatable)
  file(RENAME ${WORK_DIR}/relocatable ${moved_install})
endif()
# As a distribution stages its packages.
install_to(usr ${usr_install})

top_files(after)
files_in(left ${test_dir})
if(NOT before STREQUAL after OR left)
  list(REMOVE_ITEM after ${before})
  message(FATAL_ERROR "the installs wrote into the build folder: ${after} "
                      "${left}")
endif()
