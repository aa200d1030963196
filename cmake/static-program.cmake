# SPDX-License-Identifier: MIT
# Whether the range program is linked statically. Some distributions install
# the static C and C++ libraries only on request, so RANGE_STATIC defaults to
# ON only where a static program links with every configuration's flags, and
# to OFF where the flags link programs statically themselves. Needs
# range_configs and range_multi_config (cmake/configurations.cmake).
include(CMakePushCheckState)
include(CheckCXXSourceCompiles)

# Sets why_not to why a static C++ program does not link with the compiler
# and each configuration's flags, or to "" where it links with all of them.
# A pass is kept, in RANGE_STATIC_LINKED_WITH, while the compiler and flags
# stay those it was found with; a failure is tried again, as it may pass once
# the libraries are installed.
function(range_probe_static_link why_not)
  set(inputs "${CMAKE_CXX_COMPILER}" "${CMAKE_CXX_COMPILER_ARG1}")
  foreach(config IN LISTS range_configs)
    range_flags("${config}" flags)
    list(APPEND inputs "${config}" "${flags_CXX}" "${flags_EXE_LINKER}")
  endforeach()
  if("${inputs}" STREQUAL "${RANGE_STATIC_LINKED_WITH}")
    set(${why_not} "" PARENT_SCOPE)
    return()
  endif()
  set(failed "")
  foreach(config IN LISTS range_configs)
    # The settings below hold for this check alone.
    block(PROPAGATE failed)
      cmake_reset_check_state()
      # All of the configuration's flags in the variables for every
      # configuration, and the check built as Release, with no flags of its
      # own: a try_compile project knows the configurations of CMake's own
      # alone, and links with CMAKE_EXE_LINKER_FLAGS only.
      range_flags("${config}" flags)
      set(CMAKE_CXX_FLAGS "${flags_CXX}")
      set(CMAKE_EXE_LINKER_FLAGS "${flags_EXE_LINKER} -static")
      set(CMAKE_TRY_COMPILE_CONFIGURATION Release)
      set(CMAKE_CXX_FLAGS_RELEASE "")
      set(CMAKE_REQUIRED_QUIET ON)
      check_cxx_source_compiles([[
        #include <iostream>
        int main() { std::cout << 1 << std::endl; }
      ]] range_static_probe_linked)
      if(NOT range_static_probe_linked)
        list(APPEND failed "${config}")
      endif()
      unset(range_static_probe_linked CACHE)
    endblock()
  endforeach()
  if(NOT failed)
    set(RANGE_STATIC_LINKED_WITH "${inputs}" CACHE INTERNAL
        "The compiler and flags with which a static C++ program linked")
    set(${why_not} "" PARENT_SCOPE)
    return()
  endif()
  unset(RANGE_STATIC_LINKED_WITH CACHE)
  set(flags "these flags")
  if(range_multi_config)
    list(JOIN failed ", " failed)
    set(flags "the flags of ${failed}")
  endif()
  set(${why_not} "a static C++ program does not link with this compiler and \
${flags} (CMakeFiles/CMakeError.log, or from CMake 3.26 \
CMakeFiles/CMakeConfigureLog.yaml, gives the compiler's words); usually the \
static C and C++ libraries are missing (glibc-static and libstdc++-static on \
Fedora, libc6-dev and libstdc++-<version>-dev on Debian), or the flags rule \
out -static, as -fsanitize and -static-pie do" PARENT_SCOPE)
endfunction()

# Sets RANGE_STATIC, and range_program_static to whether the program is
# static, by RANGE_STATIC or by the flags.
function(range_choose_static)
  # Flags that link programs statically themselves leave RANGE_STATIC
  # nothing to add, and -static-pie cannot take its -static.
  set(by_flags "")
  foreach(config IN LISTS range_configs)
    range_flags("${config}" flags)
    if(flags_STATIC)
      set(by_flags "${flags_STATIC}")
    endif()
  endforeach()
  set(default OFF)
  set(why_not "")
  if(by_flags AND NOT DEFINED RANGE_STATIC)
    message(STATUS "range is linked with ${by_flags}, as the flags ask; "
                   "RANGE_STATIC, which would add -static, is OFF")
  elseif(NOT DEFINED RANGE_STATIC OR RANGE_STATIC)
    range_probe_static_link(why_not)
    if(NOT why_not)
      set(default ON)
    elseif(NOT DEFINED RANGE_STATIC)
      message(NOTICE "range is linked dynamically, as ${why_not}")
    endif()
  endif()
  option(RANGE_STATIC "Link the range program statically" ${default})
  if(RANGE_STATIC AND why_not)
    message(FATAL_ERROR "RANGE_STATIC is ON, but ${why_not}. Install the "
                        "libraries, change the flags, or configure with "
                        "-DRANGE_STATIC=OFF.")
  endif()
  set(range_program_static OFF PARENT_SCOPE)
  if(RANGE_STATIC OR by_flags)
    set(range_program_static ON PARENT_SCOPE)
  endif()
endfunction()
