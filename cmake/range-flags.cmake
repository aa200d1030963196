# SPDX-License-Identifier: MIT
# The configurations that a build makes, and the flags that each one builds
# with: what the static-link check tries and what the tests' nested builds
# are given, so that their code links with the build's.

# The build type, or with a multi-configuration generator each of
# CMAKE_CONFIGURATION_TYPES.
function(range_configurations out)
  get_property(multi GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi)
    set(${out} ${CMAKE_CONFIGURATION_TYPES} PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_BUILD_TYPE}" PARENT_SCOPE)
  endif()
endfunction()

# Sets <prefix>_CXX, <prefix>_EXE_LINKER and <prefix>_SHARED_LINKER to the
# flags that config compiles, links a program and links a shared library
# with: CMake's flags for every configuration, then the config's own.
function(range_flags config prefix)
  string(TOUPPER "${config}" upper)
  foreach(kind IN ITEMS CXX EXE_LINKER SHARED_LINKER)
    set(flags "${CMAKE_${kind}_FLAGS} ${CMAKE_${kind}_FLAGS_${upper}}")
    string(STRIP "${flags}" flags)
    set(${prefix}_${kind} "${flags}" PARENT_SCOPE)
  endforeach()
endfunction()
