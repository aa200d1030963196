# SPDX-License-Identifier: MIT
# Builds range afresh as this build is configured, the scratch build, and
# installs that into the scratch prefixes that the other package tests read:
# whole and stripped under a name that pkg-config reads specially, by
# component, once more and then moved, and staged for /usr; where an install
# folder is absolute, each staged in its folder, and none moved. Each
# install's manifest is kept for installed_contents. The installed program and
# library are built as this build's own are, and the installs write nothing
# into the scratch build but their manifests, and nothing into this build
# folder.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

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

# The symbols of file, a program, a shared library or an archive, in out, a
# line for each, with its type and size but not its address: what it
# defines, of which size, and what it takes from elsewhere. The flags, the
# compiler, the link and the optimisations show there, and no path,
# debugging information or build ID, which differ between build folders and
# may move the code. A symbol without a size marks a place, not code or
# data, and g++'s link-time optimisation names one for each source file's
# debugging information by a number of its own, so those are left out. nm
# runs in the file's folder, so that it names no other.
function(symbol_sizes out file)
  get_filename_component(dir "${file}" DIRECTORY)
  get_filename_component(name "${file}" NAME)
  execute_process(COMMAND ${NM} --format=posix --print-size ${name}
                  WORKING_DIRECTORY ${dir} RESULT_VARIABLE status
                  OUTPUT_VARIABLE symbols)
  # Each line between newlines of its own, so that each match takes one.
  string(REPLACE "\n" "\n\n" symbols "\n${symbols}")
  # Defined, with an address and no size; then the addresses of the rest.
  string(REGEX REPLACE "\n[^ \n]+ [^Uvw \n] [0-9a-f]+ *\n" "" symbols
         "${symbols}")
  string(REGEX REPLACE "\n([^ \n]+ [A-Za-z]) [0-9a-f]+ ([0-9a-f]+)\n"
         "\n\\1 \\2\n" symbols "${symbols}")
  string(REGEX REPLACE " *\n+" "\n" symbols "${symbols}")
  string(STRIP "${symbols}" symbols)
  if(NOT status EQUAL 0 OR symbols STREQUAL "")
    message(FATAL_ERROR "${NM} lists no symbols of ${file}")
  endif()
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()

# Fails unless the unstripped install of a file, at installed, is built as
# this build's own file, built, so that the tests that read the installs
# speak for this build.
function(expect_built_as installed built)
  set(fault "the scratch build (${SCRATCH_CACHE}) lacks a setting of this \
build, or this build is not up to date")
  if(NOT EXISTS ${installed})
    message(FATAL_ERROR "the scratch build installed no ${installed}, as this "
                        "build's ${built} would be installed: ${fault}")
  endif()
  symbol_sizes(installed_symbols ${installed})
  symbol_sizes(built_symbols ${built})
  if(NOT installed_symbols STREQUAL built_symbols)
    # The first few on either side, of what may be thousands.
    string(REPLACE "\n" ";" only_installed "${installed_symbols}")
    string(REPLACE "\n" ";" only_built "${built_symbols}")
    set(both ${only_installed})
    list(REMOVE_ITEM only_installed ${only_built})
    list(REMOVE_ITEM only_built ${both})
    list(SUBLIST only_installed 0 10 only_installed)
    list(SUBLIST only_built 0 10 only_built)
    list(JOIN only_installed ", " only_installed)
    list(JOIN only_built ", " only_built)
    message(FATAL_ERROR "${installed}, from the scratch build, does not hold "
                        "the symbols of ${built}, of the same sizes (only "
                        "in the install: ${only_installed}; only in the "
                        "build's: ${only_built}): ${fault}")
  endif()
endfunction()

path_on_disk(program ${WORK_DIR}/runtime ${BINDIR}/range)
expect_built_as(${program} ${PROGRAM})
get_filename_component(library "${LIBRARY}" NAME)
set(library_install ${WORK_DIR}/development)
if(shared)
  set(library_install ${WORK_DIR}/runtime)
endif()
path_on_disk(library ${library_install} ${LIBDIR}/${library})
expect_built_as(${library} ${LIBRARY})
