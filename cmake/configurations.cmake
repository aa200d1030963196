# SPDX-License-Identifier: MIT
# The configurations that a build makes, and the flags that each one builds
# with: what the static-link check tries, what the tests' nested builds are
# given, so that their code links with the build's, and whether the branch
# check can speak for the code; and which of them a program links with.
include(CMakePushCheckState)
include(CheckCXXSourceCompiles)

# Sets the list out to the configurations that the build makes: the build
# type, or with a multi-configuration generator each of
# CMAKE_CONFIGURATION_TYPES; and multi_out to whether it is one. No build
# type, CMake's default, is a configuration too, with CMake's flags for
# every configuration alone; a list cannot hold its empty name, so out then
# holds "(none)", which no configuration can be named, and which range_flags
# reads.
function(range_configurations out multi_out)
  get_property(multi GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi)
    set(${out} ${CMAKE_CONFIGURATION_TYPES} PARENT_SCOPE)
  elseif(CMAKE_BUILD_TYPE STREQUAL "")
    set(${out} "(none)" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_BUILD_TYPE}" PARENT_SCOPE)
  endif()
  set(${multi_out} "${multi}" PARENT_SCOPE)
endfunction()

# For the configuration config, one of range_configurations's, sets
# - <prefix>_NAME to its name as CMake gives it, in $<CONFIG> and
#   CMAKE_BUILD_TYPE: "" for no build type;
# - <prefix>_CXX, <prefix>_EXE_LINKER and <prefix>_SHARED_LINKER to the flags
#   that it compiles, links a program and links a shared library with:
#   CMake's flags for every configuration, then its own;
# - <prefix>_ARGS to the -D options that give another build of it the same;
# - <prefix>_STATIC to -static or -static-pie where the flags that it links
#   a program with (the compile flags too) link it statically themselves;
# - <prefix>_DEFAULTS_ONLY to whether it compiles with CMake's own flags for
#   it, and no flags of the user's, in CMAKE_CXX_FLAGS or in CXX beside the
#   compiler.
function(range_flags config prefix)
  if(config STREQUAL "(none)")
    set(config "")
  endif()
  set(${prefix}_NAME "${config}" PARENT_SCOPE)
  string(TOUPPER "${config}" upper)
  set(args "")
  foreach(kind IN ITEMS CXX EXE_LINKER SHARED_LINKER)
    string(STRIP "${CMAKE_${kind}_FLAGS} ${CMAKE_${kind}_FLAGS_${upper}}"
           flags)
    set(emptied_type_flags "")
    # Another build starts the variable for the build type with the flags
    # that CMake or the toolchain gives it, as Release's -O3, so it is
    # emptied there. Where there are none, as for None, it starts empty, and
    # may go unused, which CMake would warn of.
    if(DEFINED CMAKE_${kind}_FLAGS_${upper}_INIT)
      set(emptied_type_flags "-DCMAKE_${kind}_FLAGS_${upper}=")
    endif()
    set(${prefix}_${kind} "${flags}" PARENT_SCOPE)
    list(APPEND args "-DCMAKE_${kind}_FLAGS=${flags}" ${emptied_type_flags})
  endforeach()
  set(${prefix}_ARGS "${args}" PARENT_SCOPE)
  set(static "")
  if(" ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}} ${CMAKE_EXE_LINKER_FLAGS} \
${CMAKE_EXE_LINKER_FLAGS_${upper}} " MATCHES " (-static(-pie)?) ")
    set(static "${CMAKE_MATCH_1}")
  endif()
  set(${prefix}_STATIC "${static}" PARENT_SCOPE)
  string(STRIP "${CMAKE_CXX_FLAGS}" user)
  set(defaults_only OFF)
  if(DEFINED CMAKE_CXX_FLAGS_${upper}_INIT)
    string(STRIP "${CMAKE_CXX_FLAGS_${upper}_INIT}" default)
    if(NOT user AND CMAKE_CXX_FLAGS_${upper} STREQUAL default
       AND NOT CMAKE_CXX_COMPILER_ARG1 MATCHES "(^| )-")
      set(defaults_only ON)
    endif()
  endif()
  set(${prefix}_DEFAULTS_ONLY ${defaults_only} PARENT_SCOPE)
endfunction()

# Sets failed to the configurations with whose flags the C++ source does not
# link, with the link flag after LINK_FLAG, the libraries after LIBRARIES and
# the standard after STANDARD, and to "" where it links with all of them; the
# message that names them, "these flags" or "the flags of <configurations>",
# goes to <failed>_FLAGS. A pass is kept in the cache entry pass_entry while
# the compiler, the flags and what follows INPUTS stay the same; a failure is
# tried again, as it may pass once the libraries are installed.
function(range_failing_links failed pass_entry source)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "LINK_FLAG;STANDARD" "LIBRARIES;INPUTS")
  set(inputs "${CMAKE_CXX_COMPILER}" "${CMAKE_CXX_COMPILER_ARG1}" ${arg_INPUTS})
  foreach(config IN LISTS range_configs)
    range_flags("${config}" flags)
    list(APPEND inputs "${config}" "${flags_CXX}" "${flags_EXE_LINKER}")
  endforeach()
  set(kept "")
  if(DEFINED CACHE{${pass_entry}})
    set(kept "$CACHE{${pass_entry}}")
  endif()
  set(result "")
  if(NOT "${inputs}" STREQUAL "${kept}")
    foreach(config IN LISTS range_configs)
      block(PROPAGATE result)
        cmake_reset_check_state()
        # All of the configuration's flags in the variables for every
        # configuration, and the check built as Release, with no flags of its
        # own: a try_compile project knows the configurations of CMake's own
        # alone, and links with CMAKE_EXE_LINKER_FLAGS only.
        range_flags("${config}" flags)
        set(CMAKE_CXX_FLAGS "${flags_CXX}")
        string(STRIP "${flags_EXE_LINKER} ${arg_LINK_FLAG}" CMAKE_EXE_LINKER_FLAGS)
        set(CMAKE_TRY_COMPILE_CONFIGURATION Release)
        set(CMAKE_CXX_FLAGS_RELEASE "")
        if(arg_STANDARD)
          set(CMAKE_CXX_STANDARD ${arg_STANDARD})
        endif()
        set(CMAKE_REQUIRED_LIBRARIES ${arg_LIBRARIES})
        set(CMAKE_REQUIRED_QUIET ON)
        check_cxx_source_compiles("${source}" range_probe_linked)
        if(NOT range_probe_linked)
          list(APPEND result "${config}")
        endif()
        unset(range_probe_linked CACHE)
      endblock()
    endforeach()
    if(result)
      unset(${pass_entry} CACHE)
    else()
      set(${pass_entry} "${inputs}" CACHE INTERNAL "What a check's program linked with")
    endif()
  endif()
  set(phrase "these flags")
  if(range_multi_config AND result)
    list(JOIN result ", " phrase)
    set(phrase "the flags of ${phrase}")
  endif()
  set(${failed} "${result}" PARENT_SCOPE)
  set(${failed}_FLAGS "${phrase}" PARENT_SCOPE)
endfunction()
