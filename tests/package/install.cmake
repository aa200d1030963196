# SPDX-License-Identifier: MIT
# Builds range afresh as this build is configured, the scratch build, and
# installs that into the scratch prefixes that the other package tests read:
# whole and stripped under a name that pkg-config reads specially, by
# component, once more and then moved, and staged for /usr; where an install
# folder is absolute, each staged in its folder, and none moved. Each
# install's manifest is kept for installed_files. The installs write nothing
# into the scratch build but their manifests, and nothing into this build
# folder.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(REMOVE_RECURSE ${scratch_build} ${WORK_DIR}/runtime ${WORK_DIR}/development
     ${full_install} ${WORK_DIR}/relocatable ${moved_install} ${usr_install}
     ${written_manifests})
file(MAKE_DIRECTORY ${written_manifests})

# The files at the top of the build folder dir whose names match pattern,
# named with their content: an install writes its manifests there, and
# where install code names the build folder, its files too.
function(top_files out dir pattern)
  files_in(files ${dir})
  set(state "")
  foreach(file IN LISTS files)
    if(NOT IS_DIRECTORY "${dir}/${file}" AND file MATCHES "${pattern}")
      file(SHA256 "${dir}/${file}" content)
      list(APPEND state "${file} ${content}")
    endif()
  endforeach()
  set(${out} "${state}" PARENT_SCOPE)
endfunction()

# Fails where the files at the top of dir are not before, naming what came,
# went or changed.
function(expect_top_files dir pattern before)
  top_files(after ${dir} "${pattern}")
  if(NOT before STREQUAL after)
    set(gone ${before})
    list(REMOVE_ITEM gone ${after})
    list(REMOVE_ITEM after ${before})
    list(JOIN gone ", " gone)
    list(JOIN after ", " after)
    message(FATAL_ERROR "the scratch build and its installs changed the top "
                        "of ${dir}; gone or changed: (${gone}); new or "
                        "changed: (${after})")
  endif()
endfunction()

# The user's manifests, which no test's install writes, as it does not
# install this build folder.
top_files(user_manifests ${BUILD_DIR} "^install_manifest")

# With this build's generator and settings, which leave nothing to the
# tests' environment.
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${scratch_build} -G ${GENERATOR}
    -C ${SCRATCH_CACHE})
run(${CMAKE_COMMAND} --build ${scratch_build} ${config_option})
top_files(scratch_files ${scratch_build} "")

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

files_in(left ${test_dir})
if(left)
  message(FATAL_ERROR "the installs wrote ${left} into their working folder")
endif()
expect_top_files(${scratch_build} "" "${scratch_files}")
expect_top_files(${BUILD_DIR} "^install_manifest" "${user_manifests}")
