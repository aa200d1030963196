# SPDX-License-Identifier: MIT
# range configured afresh with the build's settings and an install RPATH, as
# Homebrew's formulae and parent builds pass it, installs and runs: a static
# program, which has no run path, as well as a dynamic one and the shared
# library, which get it.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

set(build ${test_dir}/build)
set(prefix ${test_dir}/installed)
set(rpath "$ORIGIN/../lib")
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} ${build_options}
    -DBUILD_TESTING=OFF -DBUILD_SHARED_LIBS=${shared}
    -DRANGE_STATIC=${PROGRAM_STATIC} -DCMAKE_INSTALL_LIBDIR=lib
    -DCMAKE_INSTALL_RPATH=${rpath})
run(${CMAKE_COMMAND} --build ${build} ${config_option})
run(${CMAKE_COMMAND} --install ${build} ${config_option} --prefix ${prefix})
run_range(${prefix}/bin/range)

set(dynamic ${prefix}/bin/range)
if(PROGRAM_STATIC OR FLAGS_STATIC)
  run(sh ${SOURCE_DIR}/tests/linkage.sh ${READELF} static ${prefix}/bin/range)
  set(dynamic "")
endif()
if(shared)
  list(APPEND dynamic ${prefix}/lib/librange_functions.so.${VERSION})
endif()
foreach(file IN LISTS dynamic)
  execute_process(COMMAND ${READELF} --dynamic --wide ${file}
                  OUTPUT_VARIABLE entries RESULT_VARIABLE status)
  # The tags, and the paths in brackets, are the same in every language.
  # The flags may add folders of their own, as conda-forge's -Wl,-rpath
  # and Homebrew's compiler shim do.
  string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*\\[[^]\n]*\\]" paths
         "${entries}")
  list(TRANSFORM paths REPLACE ".*\\[(.*)\\]" "\\1")
  string(REPLACE ":" ";" paths "${paths}")
  if(NOT status EQUAL 0 OR NOT rpath IN_LIST paths)
    message(FATAL_ERROR "${file} has no run path ${rpath}:\n${entries}")
  endif()
endforeach()
