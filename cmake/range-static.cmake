# SPDX-License-Identifier: MIT
# Whether the range program is linked statically. Some distributions install
# the static C and C++ libraries only on request, so RANGE_STATIC defaults to
# ON only where a static program links with every configuration's flags, and
# to OFF where the flags link programs statically themselves. Needs
# range_configs and range_multi_config (cmake/range-flags.cmake).
include(CMakePushCheckState)
include(CheckCXXSourceCompiles)

# Sets RANGE_STATIC, and range_static_by_flags to -static or -static-pie
# where the flags link programs statically themselves, or to "".
function(range_choose_static)
  set(range_static_default OFF)
  set(range_static_by_flags "")
  set(range_static_inputs "${CMAKE_CXX_COMPILER}" "${CMAKE_CXX_COMPILER_ARG1}")
  foreach(config IN LISTS range_configs)
    range_flags("${config}" flags)
    list(APPEND range_static_inputs
         "${config}" "${flags_CXX}" "${flags_EXE_LINKER}")
    # Flags that link programs statically themselves leave RANGE_STATIC
    # nothing to add, and -static-pie cannot take its -static.
    if(flags_STATIC)
      set(range_static_by_flags "${flags_STATIC}")
    endif()
  endforeach()
  if(range_static_by_flags AND NOT DEFINED RANGE_STATIC)
    message(STATUS "range is linked with ${range_static_by_flags}, as the "
                   "flags ask; RANGE_STATIC, which would add -static, is OFF")
  elseif(NOT DEFINED RANGE_STATIC OR RANGE_STATIC)
    # A result is kept only while it can still hold: a failed check may pass
    # once the libraries are installed, and a passing one fail under new
    # flags.
    if(NOT RANGE_STATIC_LINKS
       OR NOT range_static_inputs STREQUAL RANGE_STATIC_LINKS_INPUTS)
      unset(RANGE_STATIC_LINKS CACHE)
    endif()
    set(range_static_flags "these flags")
    if(NOT DEFINED RANGE_STATIC_LINKS)
      set(range_static_links ON)
      set(range_static_failed "")
      foreach(config IN LISTS range_configs)
        # The settings below hold for this check alone.
        block(PROPAGATE range_static_links range_static_failed)
          cmake_reset_check_state()
          # All of the configuration's flags in the variables for every
          # configuration, and the check built as Release, with no flags of
          # its own: a try_compile project knows the configurations of
          # CMake's own alone, and links with CMAKE_EXE_LINKER_FLAGS only.
          range_flags("${config}" flags)
          set(CMAKE_CXX_FLAGS "${flags_CXX}")
          set(CMAKE_EXE_LINKER_FLAGS "${flags_EXE_LINKER} -static")
          set(CMAKE_TRY_COMPILE_CONFIGURATION Release)
          set(CMAKE_CXX_FLAGS_RELEASE "")
          set(CMAKE_REQUIRED_QUIET ON)
          check_cxx_source_compiles([[
            #include <iostream>
            int main() { std::cout << 1 << std::endl; }
          ]] range_static_links_config)
          if(NOT range_static_links_config)
            set(range_static_links OFF)
            list(APPEND range_static_failed "${config}")
          endif()
          unset(range_static_links_config CACHE)
        endblock()
      endforeach()
      if(range_multi_config AND NOT range_static_links)
        list(JOIN range_static_failed ", " range_static_failed)
        set(range_static_flags "the flags of ${range_static_failed}")
      endif()
      set(RANGE_STATIC_LINKS ${range_static_links} CACHE INTERNAL
          "Whether a static C++ program links")
    endif()
    set(RANGE_STATIC_LINKS_INPUTS "${range_static_inputs}" CACHE INTERNAL
        "The compiler and flags that RANGE_STATIC_LINKS was found with")
    set(range_no_static_reason
        "a static C++ program does not link with this compiler and \
${range_static_flags} (CMakeFiles/CMakeError.log, or from CMake 3.26 \
CMakeFiles/CMakeConfigureLog.yaml, gives the compiler's words); usually the \
static C and C++ libraries are missing (glibc-static and libstdc++-static on \
Fedora, libc6-dev and libstdc++-<version>-dev on Debian), or the flags rule \
out -static, as -fsanitize and -static-pie do")
    if(RANGE_STATIC_LINKS)
      set(range_static_default ON)
    elseif(NOT DEFINED RANGE_STATIC)
      message(NOTICE
              "range is linked dynamically, as ${range_no_static_reason}")
    endif()
  endif()
  option(RANGE_STATIC "Link the range program statically"
         ${range_static_default})
  if(RANGE_STATIC AND NOT RANGE_STATIC_LINKS)
    message(FATAL_ERROR "RANGE_STATIC is ON, but ${range_no_static_reason}. "
                        "Install the libraries, change the flags, or configure "
                        "with -DRANGE_STATIC=OFF.")
  endif()
  set(range_static_by_flags "${range_static_by_flags}" PARENT_SCOPE)
endfunction()
