# SPDX-License-Identifier: MIT
# Part of the install script: writes range.pc for the prefix being installed
# to, DESTDIR included, and lists it in the install manifest. Needs
# range_pc_template (cmake/range.pc.in), range_pc_libdir and
# range_pc_includedir (the install folders, relative to the prefix or
# absolute), PROJECT_DESCRIPTION and PROJECT_VERSION.

# A path as pkg-config reads it in a value: it splits Cflags and Libs into
# words at blanks and quotes, and # starts a comment, unless escaped. "${"
# names a variable, and "$$" is "$" to some pkg-configs and "$$" to others:
# neither can be written, nor can a newline.
function(range_pc_escape path out)
  foreach(bad IN ITEMS "\${" "\$\$" "\n")
    string(FIND "${path}" "${bad}" at)
    if(at GREATER_EQUAL 0)
      string(REPLACE "\n" "a newline" bad "${bad}")
      message(FATAL_ERROR "pkg-config cannot read ${bad} in a .pc file, so "
                          "range.pc cannot name ${path}. Install range under "
                          "a prefix without it.")
    endif()
  endforeach()
  string(REGEX REPLACE "([\\\\ \t'\"#])" "\\\\\\1" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# As the install resolves it: a relative --prefix is taken from the current
# folder, and the root comes here as "". pkg-config compares paths as text,
# so there is no trailing slash ("${prefix}/include" is then /include for the
# root).
set(range_pc_root "${CMAKE_INSTALL_PREFIX}")
if(NOT range_pc_root STREQUAL "")
  cmake_path(ABSOLUTE_PATH range_pc_root NORMALIZE)
endif()
string(REGEX REPLACE "/+$" "" range_pc_root "${range_pc_root}")
range_pc_escape("${range_pc_root}" range_pc_prefix)
set(range_pc_dir "${range_pc_libdir}/pkgconfig")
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
message(STATUS "Installing: $ENV{DESTDIR}${range_pc_file}")
string(CONFIGURE "${range_pc_template}" range_pc_text @ONLY)
file(WRITE "$ENV{DESTDIR}${range_pc_file}" "${range_pc_text}")
file(CHMOD "$ENV{DESTDIR}${range_pc_file}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# As install() lists a file: where it goes, without DESTDIR.
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${range_pc_file}")
