# SPDX-License-Identifier: MIT
# Part of tests/CMakeLists.txt: the settings files of the cmake -P tests.

# The compiler as the build runs it: CXX="ccache g++" leaves ccache in
# CMAKE_CXX_COMPILER and g++ in CMAKE_CXX_COMPILER_ARG1, and a toolchain's
# target (clang++'s --target) and sysroot are options of CMake's own.
separate_arguments(range_cxx NATIVE_COMMAND
                   "${CMAKE_CXX_COMPILER_ARG1}")
list(PREPEND range_cxx ${CMAKE_CXX_COMPILER})
if(CMAKE_CXX_COMPILER_TARGET AND CMAKE_CXX_COMPILE_OPTIONS_TARGET)
  list(APPEND range_cxx
       "${CMAKE_CXX_COMPILE_OPTIONS_TARGET}${CMAKE_CXX_COMPILER_TARGET}")
endif()
if(CMAKE_SYSROOT AND CMAKE_CXX_SYSROOT_FLAG)
  list(APPEND range_cxx "${CMAKE_CXX_SYSROOT_FLAG}${CMAKE_SYSROOT}")
endif()

# What the cmake -P tests are told of this build: a file for each
# configuration, whose flags they build with, so that their code links with
# the build's.
macro(range_setting name)
  string(APPEND range_settings "set(${name} [==[${ARGN}]==])\n")
endmacro()
set(range_settings "")
range_setting(SOURCE_DIR "${PROJECT_SOURCE_DIR}")
range_setting(BUILD_DIR "${PROJECT_BINARY_DIR}")
range_setting(SCRATCH_CACHE "${CMAKE_CURRENT_BINARY_DIR}/scratch-cache.cmake")
range_setting(CXX "${range_cxx}")
range_setting(STD "${CMAKE_CXX17_STANDARD_COMPILE_OPTION}")
set(range_launcher "")
if(DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  set(range_launcher "${CMAKE_CXX_COMPILER_LAUNCHER}")
endif()
range_setting(LAUNCHER "${range_launcher}")
range_setting(GENERATOR "${CMAKE_GENERATOR}")
range_setting(MAKE_PROGRAM "${CMAKE_MAKE_PROGRAM}")
range_setting(MULTI_CONFIG "${range_multi_config}")

# Whether the build's programs run here by themselves, as i386 programs do
# on an x86-64 kernel, cross-built or not, or only through
# CMAKE_CROSSCOMPILING_EMULATOR, which execute_process never adds: a program
# of the build's compiler and flags that writes with the streams decides,
# where it builds at all. Where they run by themselves, nothing runs them
# through the emulator.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/runs-here/probe.cpp
     "#include <iostream>\nint main() { std::cout << 1 << std::endl; }\n")
block(SCOPE_FOR VARIABLES PROPAGATE range_runs_here)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE)
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/runs-here/probe)
  try_compile(built ${CMAKE_CURRENT_BINARY_DIR}/runs-here/build
              ${CMAKE_CURRENT_BINARY_DIR}/runs-here/probe.cpp COPY_FILE ${probe})
  set(range_runs_here ON)
  if(built)
    # Without a preload, which a sanitizer's program may not run under.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_PRELOAD ${probe}
                    TIMEOUT 10 RESULT_VARIABLE status OUTPUT_VARIABLE output
                    ERROR_QUIET)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "1\n")
      set(range_runs_here OFF)
    endif()
  endif()
endblock()
# The emulator, its command found on the host, for those that start the
# build's programs themselves: the scripts and the process tests.
set(range_emulator "")
if(NOT range_runs_here AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(range_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  list(POP_FRONT range_emulator range_emulator_command)
  find_program(range_emulator_path NAMES "${range_emulator_command}" NO_CACHE
               NO_CMAKE_FIND_ROOT_PATH)
  if(range_emulator_path)
    set(range_emulator_command "${range_emulator_path}")
  endif()
  list(PREPEND range_emulator "${range_emulator_command}")
  message(STATUS "The tests run the build's programs through the emulator, "
                 "as they do not run here by themselves")
elseif(NOT range_runs_here)
  message(WARNING "The build's programs do not run here, and no "
                  "CMAKE_CROSSCOMPILING_EMULATOR is given, so the tests that "
                  "run them fail.")
endif()
range_setting(EMULATOR "${range_emulator}")

set(range_toolchain "")
foreach(variable IN ITEMS CMAKE_TOOLCHAIN_FILE CMAKE_SYSROOT)
  if(DEFINED ${variable})
    list(APPEND range_toolchain "-D${variable}=${${variable}}")
  endif()
endforeach()
range_setting(TOOLCHAIN "${range_toolchain}")
# For the nested builds, as given: a list.
set(range_given_emulator "")
if(DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(range_given_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()
range_setting(CROSSCOMPILING_EMULATOR "${range_given_emulator}")
range_setting(NM "${CMAKE_NM}")
range_setting(READELF "${CMAKE_READELF}")
range_setting(VERSION "${PROJECT_VERSION}")
foreach(dir IN ITEMS BINDIR LIBDIR INCLUDEDIR MANDIR)
  range_setting(${dir} "${CMAKE_INSTALL_${dir}}")
endforeach()
# Whether find_package, given an install's prefix, looks in its LIBDIR: it
# looks in lib and lib/<arch>, and in lib64 only where the platform says
# so, which Debian's and Arch's do not.
set(range_searched lib)
if(CMAKE_LIBRARY_ARCHITECTURE)
  list(APPEND range_searched lib/${CMAKE_LIBRARY_ARCHITECTURE})
endif()
get_property(range_lib64 GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS)
if(range_lib64 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  list(APPEND range_searched lib64)
endif()
set(range_libdir_searched OFF)
if(CMAKE_INSTALL_LIBDIR IN_LIST range_searched)
  set(range_libdir_searched ON)
endif()
range_setting(LIBDIR_SEARCHED "${range_libdir_searched}")
range_setting(LIBDIR_GIVEN "${range_libdir_given}")
range_setting(LIBRARY_TYPE "${range_library_type}")
range_setting(PROGRAM_STATIC "${RANGE_STATIC}")
# The program, and the functions that range_functions.h declares, by name,
# for the tests that hold the documents and the function tests to them.
file(READ ${PROJECT_SOURCE_DIR}/range_functions.h range_header)
string(REGEX REPLACE "//[^\n]*" "" range_header "${range_header}")
string(REGEX REPLACE "(^|\n)#[^\n]*" "\\1" range_header "${range_header}")
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*[ \t\r\n]*\\(" range_declared
       "${range_header}")
list(TRANSFORM range_declared REPLACE "[ \t\r\n]*\\($" "")
range_setting(FUNCTIONS "${range_declared}")
range_setting(PROGRAM "$<TARGET_FILE:range_program>")
# The library, whose install scratch_installs holds to it.
range_setting(LIBRARY "$<TARGET_FILE:range_functions>")
# Each configuration's settings file, and the configurations the branch
# check speaks for. Branch-free code is a property of what the project's own
# flags make: the check runs in the optimised build types, with CMake's flags
# for them, and none of the user's, which may instrument every function
# (-pg, --coverage, -fsplit-stack) or ask for debugging code (-Og).
set(range_branch_free_configurations "")
foreach(config IN LISTS range_configs)
  range_flags("${config}" flags)
  # "" where there is no build type, as in $<CONFIG>.
  set(config "${flags_NAME}")
  string(TOUPPER "${config}" upper)
  if(upper MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$" AND flags_DEFAULTS_ONLY)
    list(APPEND range_branch_free_configurations "${config}")
  endif()
  # The settings above, and this configuration's own: a folder of its own
  # for its tests too, so that ctest -C for two configurations may run at
  # once.
  block()
    set(work_dir ${CMAKE_CURRENT_BINARY_DIR}/work)
    if(range_multi_config)
      string(APPEND work_dir /${config})
    endif()
    range_setting(WORK_DIR "${work_dir}")
    foreach(kind IN ITEMS CXX EXE_LINKER ARGS STATIC)
      range_setting(FLAGS_${kind} "${flags_${kind}}")
    endforeach()
    range_setting(CONFIG "${config}")
    get_target_property(postfix range_functions ${upper}_POSTFIX)
    if(postfix MATCHES "-NOTFOUND$")
      set(postfix "")
    endif()
    range_setting(POSTFIX "${postfix}")
    file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/settings-${config}.cmake
         CONTENT "${range_settings}" CONDITION $<CONFIG:${config}>)
  endblock()
endforeach()
