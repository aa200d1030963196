# SPDX-License-Identifier: MIT
# Whether the range program is linked statically. Some distributions install
# the static C and C++ libraries only on request, so RANGE_STATIC defaults to
# ON only where a static program links with every configuration's flags, and
# to OFF where the flags link programs statically themselves. Needs
# range_configs and range_multi_config (cmake/configurations.cmake).

# Sets why_not to why a static C++ program does not link with the compiler
# and each configuration's flags, or to "" where it links with all of them.
function(range_probe_static_link why_not)
  range_failing_links(failed RANGE_STATIC_LINKED_WITH [[
    #include <iostream>
    int main() { std::cout << 1 << std::endl; }
  ]] LINK_FLAG -static)
  if(NOT failed)
    set(${why_not} "" PARENT_SCOPE)
    return()
  endif()
  set(${why_not} "a static C++ program does not link with this compiler and \
${failed_FLAGS} (CMakeFiles/CMakeError.log, or from CMake 3.26 \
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
