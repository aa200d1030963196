# SPDX-License-Identifier: MIT
# Part of the install, for the Development component: writes range.pc from
# range.pc.in, beside this file, for the prefix being installed to, DESTDIR
# included, and lists it in the install manifest. Its inputs come from the
# file that cmake/install-rules.cmake generates for the configuration, which
# the install reads first: range_pc_libdir and range_pc_includedir (the
# install folders, relative to the prefix or absolute), range_pc_library
# (the name that -l takes), range_pc_description, range_pc_version and
# range_install_message (CMAKE_INSTALL_MESSAGE).

# The install script sets no policies, and its other code must not see this
# code's variables.
block(SCOPE_FOR POLICIES VARIABLES PROPAGATE CMAKE_INSTALL_MANIFEST_FILES)
cmake_policy(VERSION 3.25)

# As the install resolves it: a relative --prefix is taken from the current
# folder, and the root comes here as "". pkg-config compares paths as text,
# so there is no trailing slash ("${prefix}/include" is then /include for the
# root).
set(range_pc_root "${CMAKE_INSTALL_PREFIX}")
if(NOT range_pc_root STREQUAL "")
  cmake_path(ABSOLUTE_PATH range_pc_root NORMALIZE)
endif()
string(REGEX REPLACE "/+$" "" range_pc_root "${range_pc_root}")

# What no install can name, checked before anything is written: CMake takes
# a backslash for a folder separator; in a .pc file "${" names a variable,
# "$$" is "$" to some pkg-configs and "$$" to others, and a newline ends the
# value.
foreach(range_pc_path IN ITEMS "${range_pc_root}" "${range_pc_libdir}"
                               "${range_pc_includedir}")
  foreach(bad IN ITEMS "\\" "\${" "\$\$" "\n")
    string(FIND "${range_pc_path}" "${bad}" at)
    if(at GREATER_EQUAL 0)
      string(REPLACE "\n" "a newline" bad "${bad}")
      set(who "pkg-config cannot read ${bad} in a .pc file")
      if(bad STREQUAL "\\")
        set(who "CMake reads a backslash as a folder separator")
      endif()
      message(FATAL_ERROR "${who}, so range cannot be installed under "
                          "${range_pc_path}. Install it under a prefix "
                          "without it.")
    endif()
  endforeach()
endforeach()

# Nor can an install staged in DESTDIR name a network path, which begins with
# //: CMake refuses one there, but only once it comes to a file of its own.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  foreach(range_pc_path IN ITEMS "${CMAKE_INSTALL_PREFIX}" "${range_pc_libdir}"
                                 "${range_pc_includedir}")
    if(range_pc_path MATCHES "^//")
      message(FATAL_ERROR "${range_pc_path} begins with //, a network path, "
                          "which cannot be staged in DESTDIR. Install under "
                          "a local path, or without DESTDIR.")
    endif()
  endforeach()
endif()

# A path as pkg-config reads it in a value: it splits Cflags and Libs into
# words at blanks and quotes, and # starts a comment, unless escaped.
function(range_pc_escape path out)
  string(REGEX REPLACE "([ \t'\"#])" "\\\\\\1" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

set(range_pc_dir "${range_pc_libdir}/pkgconfig")
cmake_path(NORMAL_PATH range_pc_dir)
# The prefix as seen from the .pc file, so that pkg-config finds the tree
# wherever it is moved or unpacked (a CPack archive is installed into a
# staging folder first). Written out instead for /usr, so that pkg-config
# knows its system folders there and leaves them out; where the file is not
# inside the prefix; and where the path holds a quote, for which pkgconf's
# ${pcfiledir} gives nothing.
if(range_pc_root STREQUAL "/usr" OR range_pc_root MATCHES "['\"]"
   OR IS_ABSOLUTE "${range_pc_dir}" OR range_pc_dir MATCHES "^\\.\\.(/|$)")
  range_pc_escape("${range_pc_root}" range_pc_prefix)
else()
  string(REGEX REPLACE "[^/]+" ".." range_pc_up "${range_pc_dir}")
  set(range_pc_prefix "\${pcfiledir}/${range_pc_up}")
endif()
if(NOT IS_ABSOLUTE "${range_pc_dir}")
  set(range_pc_dir "${range_pc_root}/${range_pc_dir}")
endif()
foreach(dir IN ITEMS libdir includedir)
  range_pc_escape("${range_pc_${dir}}" range_pc_${dir})
  if(NOT IS_ABSOLUTE "${range_pc_${dir}}")
    set(range_pc_${dir} "\${prefix}/${range_pc_${dir}}")
  endif()
endforeach()

set(range_pc_file "${range_pc_dir}/range.pc")
if(NOT range_install_message STREQUAL "NEVER")
  message(STATUS "Installing: $ENV{DESTDIR}${range_pc_file}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/range.pc.in
               "$ENV{DESTDIR}${range_pc_file}" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# As install() lists a file: where it goes, without DESTDIR.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${range_pc_file}")
endblock()
