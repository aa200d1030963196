# SPDX-License-Identifier: MIT
# range's install rules, included where range installs (RANGE_INSTALL): the
# program and its manual page (the Runtime component), and the library, its
# header, the CMake package and range.pc (Development), with a shared library
# in Runtime.

if(RANGE_STATIC AND CMAKE_STRIP MATCHES "llvm-strip[^/]*$")
  # llvm-strip, 14 and 19 alike, cannot strip a static program that binutils
  # 2.40's ld linked (Debian 12's), though it can one of 2.44's (Debian
  # 13's); install --strip takes no notice of its failure, which would leave
  # range unstripped. GNU strip strips both.
  find_program(RANGE_GNU_STRIP NAMES strip DOC "GNU strip, for install --strip")
  if(NOT RANGE_GNU_STRIP)
    message(FATAL_ERROR "llvm-strip cannot strip the static range program, "
                        "and GNU strip was not found. Install binutils, or "
                        "configure with -DCMAKE_STRIP=<a GNU strip>.")
  endif()
  message(STATUS "install --strip strips with ${RANGE_GNU_STRIP}, as "
                 "llvm-strip cannot strip the static program")
  set(CMAKE_STRIP "${RANGE_GNU_STRIP}")
endif()

set(range_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/range)
# The folders into which each component's rules below install, which the
# install checks it can write.
set(range_runtime_dirs ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1)
if(range_library_type STREQUAL "SHARED_LIBRARY")
  list(APPEND range_runtime_dirs ${CMAKE_INSTALL_LIBDIR})
endif()
set(range_development_dirs ${CMAKE_INSTALL_INCLUDEDIR} ${CMAKE_INSTALL_LIBDIR}
    ${range_cmake_dir} ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(range_install_message "")
if(DEFINED CMAKE_INSTALL_MESSAGE)
  set(range_install_message "${CMAKE_INSTALL_MESSAGE}")
endif()
# The install scripts' inputs: a file for each configuration, as the
# library's file name differs by configuration.
string(JOIN "\n" range_install_inputs
  "# range's settings for its install scripts, from cmake/install-rules.cmake"
  "set(range_install_runtime_dirs [==[${range_runtime_dirs}]==])"
  "set(range_install_development_dirs [==[${range_development_dirs}]==])"
  "set(range_install_message [==[${range_install_message}]==])"
  "set(range_pc_libdir [==[${CMAKE_INSTALL_LIBDIR}]==])"
  "set(range_pc_includedir [==[${CMAKE_INSTALL_INCLUDEDIR}]==])"
  "set(range_pc_library [==[$<TARGET_LINKER_FILE_BASE_NAME:range_functions>]==])"
  "set(range_pc_description [==[${PROJECT_DESCRIPTION}]==])"
  "set(range_pc_version [==[${PROJECT_VERSION}]==])\n")
set(range_install_inputs_file
    ${PROJECT_BINARY_DIR}/range-install-inputs-$<CONFIG>.cmake)
file(GENERATE OUTPUT ${range_install_inputs_file}
     CONTENT "${range_install_inputs}")
# First of all, so that a prefix that cannot be installed to stops the
# install before anything is written. range.pc depends on the prefix, which
# is known only when installing (--prefix, DESTDIR staging), so a script
# writes it then.
install(SCRIPT ${range_install_inputs_file}
        SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install-check-writable.cmake
        ALL_COMPONENTS)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install-range-pc.cmake
        COMPONENT Development)

# Runtime: what the program and a shared library need to run. Development:
# what building against the library needs.
install(TARGETS range_program RUNTIME COMPONENT Runtime)
install(TARGETS range_functions EXPORT range-targets
        ARCHIVE COMPONENT Development
        LIBRARY COMPONENT Runtime NAMELINK_COMPONENT Development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES range_functions.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT Development)
install(EXPORT range-targets NAMESPACE range::
        DESTINATION ${range_cmake_dir} COMPONENT Development)
# The build folder is a package too, for CMAKE_PREFIX_PATH or range_DIR: the
# targets as built there, beside the same config and version files.
export(EXPORT range-targets NAMESPACE range:: FILE range-targets.cmake)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/range-config.cmake.in
  range-config.cmake INSTALL_DESTINATION ${range_cmake_dir})
write_basic_package_version_file(range-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/range-config.cmake
              ${PROJECT_BINARY_DIR}/range-config-version.cmake
        DESTINATION ${range_cmake_dir} COMPONENT Development)

configure_file(range.1.in range.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/range.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
