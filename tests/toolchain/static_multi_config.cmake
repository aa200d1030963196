# SPDX-License-Identifier: MIT
# Under Ninja Multi-Config, the static link is checked with each
# configuration's flags, for a configuration of the user's own (Profile) as
# for CMake's: where Profile's flags allow it, range is static in every
# configuration; where they rule it out (-fsanitize=address), configuring
# links range dynamically, naming Profile. Either way the program of each
# configuration builds and runs. Where g++ links no static C++ program with
# Profile's flags, as where the static C and C++ libraries are missing, the
# test reports not run, saying why.
include(${CMAKE_CURRENT_LIST_DIR}/toolchain_test.cmake)

find_tool(gxx g++)
set(static_profile "-O2 -fno-omit-frame-pointer")
set(profile_link -Wl,-O1)
separate_arguments(probe UNIX_COMMAND "${static_profile} ${profile_link}")
links_statically(static ${gxx} ${probe})
if(NOT static)
  tool_missing("a static C++ program does not link with ${gxx} \
${static_profile} ${profile_link}: ${static_errors}")
endif()
find_tool(ninja ninja ninja-build)
set(generator "Ninja Multi-Config")
set(MAKE_PROGRAM ${ninja})
# A list, which a -D option passed on would split.
file(WRITE ${test_dir}/configurations.cmake
     "set(CMAKE_CONFIGURATION_TYPES Release Profile CACHE STRING \"\")\n")
foreach(profile IN ITEMS "${static_profile}" "-O2 -fsanitize=address")
  string(MAKE_C_IDENTIFIER "${profile}" dir)
  set(dir ${test_dir}/${dir})
  configured(${SOURCE_DIR} ${dir} -C ${test_dir}/configurations.cmake
             -DCMAKE_CXX_COMPILER=${gxx} -DBUILD_TESTING=OFF
             "-DCMAKE_CXX_FLAGS_PROFILE=${profile}"
             -DCMAKE_EXE_LINKER_FLAGS_PROFILE=${profile_link}
             -DCMAKE_SHARED_LINKER_FLAGS_PROFILE=${profile_link})
  foreach(config IN ITEMS Release Profile)
    run(${CMAKE_COMMAND} --build ${dir} --config ${config}
        --target range_program)
    run_range(${dir}/${config}/range)
    set(linkage static)
    if(profile MATCHES "sanitize")
      set(linkage dynamic)
    endif()
    run(sh ${SOURCE_DIR}/tests/linkage.sh ${READELF} ${linkage}
        ${dir}/${config}/range)
  endforeach()
  if(profile MATCHES "sanitize")
    expect_message("${output}" "range is linked dynamically, as a static C++ \
program does not link with this compiler and the flags of Profile ")
  endif()
endforeach()
