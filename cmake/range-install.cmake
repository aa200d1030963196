# SPDX-License-Identifier: MIT
# The parts of range's install that take more than an install() rule.

# Sets range_libdir_given to whether the user gave CMAKE_INSTALL_LIBDIR, as
# the tests ask: the README's find_package must find the folder that range
# chooses, not one of the user's. Called before anything of range's can set
# it, so that a value there is the user's, unless it is the one that range
# chose on an earlier run.
macro(range_note_given_libdir)
  set(range_libdir_given OFF)
  if(DEFINED CMAKE_INSTALL_LIBDIR AND (NOT DEFINED RANGE_CHOSEN_LIBDIR
     OR NOT CMAKE_INSTALL_LIBDIR STREQUAL RANGE_CHOSEN_LIBDIR))
    set(range_libdir_given ON)
  endif()
endmacro()

# GNUInstallDirs' folders, and the LIBDIR that range chose where the user
# gave none.
macro(range_install_dirs)
  include(GNUInstallDirs)
  if(NOT range_libdir_given)
    set(RANGE_CHOSEN_LIBDIR "${CMAKE_INSTALL_LIBDIR}" CACHE INTERNAL
        "The CMAKE_INSTALL_LIBDIR that range took while none was given")
  endif()
endmacro()

# Where install --strip would strip the static program with llvm-strip,
# makes it use GNU strip.
function(range_strip_with_gnu_strip)
  if(RANGE_STATIC AND CMAKE_STRIP MATCHES "llvm-strip[^/]*$")
    # llvm-strip, 14 and 19 alike, cannot strip a static program that
    # binutils 2.40's ld linked (Debian 12's), though it can one of 2.44's
    # (Debian 13's); install --strip takes no notice of its failure, which
    # would leave range unstripped. GNU strip strips both.
    find_program(RANGE_GNU_STRIP NAMES strip
                 DOC "GNU strip, for install --strip")
    if(NOT RANGE_GNU_STRIP)
      message(FATAL_ERROR "llvm-strip cannot strip the static range program, "
                          "and GNU strip was not found. Install binutils, or "
                          "configure with -DCMAKE_STRIP=<a GNU strip>.")
    endif()
    message(STATUS "install --strip strips with ${RANGE_GNU_STRIP}, as "
                   "llvm-strip cannot strip the static program")
    set(CMAKE_STRIP "${RANGE_GNU_STRIP}" PARENT_SCOPE)
  endif()
endfunction()

# Installs range.pc. It depends on the prefix, which is known only when
# installing (--prefix, DESTDIR staging), so cmake/install-range-pc.cmake
# writes it then, with the build's inputs in a file for each configuration,
# as the library's file name differs by configuration. Called before the
# other install rules, so that a prefix that cannot be installed to stops
# the install before anything is written.
function(range_install_pc)
  string(JOIN "\n" inputs
    "# range's settings for its install scripts, from cmake/range-install.cmake"
    "set(range_install_message [==[${CMAKE_INSTALL_MESSAGE}]==])"
    "set(range_pc_libdir [==[${CMAKE_INSTALL_LIBDIR}]==])"
    "set(range_pc_includedir [==[${CMAKE_INSTALL_INCLUDEDIR}]==])"
    "set(range_pc_library [==[$<TARGET_LINKER_FILE_BASE_NAME:range_functions>]==])"
    "set(range_pc_description [==[${PROJECT_DESCRIPTION}]==])"
    "set(range_pc_version [==[${PROJECT_VERSION}]==])\n")
  set(inputs_file ${PROJECT_BINARY_DIR}/range-install-inputs-$<CONFIG>.cmake)
  file(GENERATE OUTPUT ${inputs_file} CONTENT "${inputs}")
  install(SCRIPT ${inputs_file}
          SCRIPT ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/install-range-pc.cmake
          COMPONENT Development)
endfunction()
