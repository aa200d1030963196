# SPDX-License-Identifier: MIT
# Part of the install, for every component, before anything of range's is
# written: stops an install into folders that this user cannot write, saying
# so, rather than at the first file that cannot be written. Its inputs come
# from the file that cmake/install-rules.cmake generates, which the install
# reads first: range_install_runtime_dirs and range_install_development_dirs,
# the folders of each component, relative to the prefix or absolute.

# The install script sets no policies, and its other code must not see this
# code's variables.
block(SCOPE_FOR POLICIES VARIABLES)
cmake_policy(VERSION 3.25)

if(NOT CMAKE_INSTALL_COMPONENT)
  set(dirs ${range_install_runtime_dirs} ${range_install_development_dirs})
elseif(CMAKE_INSTALL_COMPONENT STREQUAL "Runtime")
  set(dirs ${range_install_runtime_dirs})
elseif(CMAKE_INSTALL_COMPONENT STREQUAL "Development")
  set(dirs ${range_install_development_dirs})
else()
  set(dirs "")
endif()
foreach(dir IN LISTS dirs)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  cmake_path(ABSOLUTE_PATH dir NORMALIZE)
  set(dir "$ENV{DESTDIR}${dir}")
  # The install makes a missing folder in the nearest one that exists.
  set(existing "${dir}")
  while(NOT EXISTS "${existing}")
    cmake_path(GET existing PARENT_PATH parent)
    if(parent STREQUAL existing)
      break()
    endif()
    set(existing "${parent}")
  endwhile()
  # CMake 3.25 has no if(IS_WRITABLE); test -w asks the system, as the
  # install's writes would.
  execute_process(COMMAND test -w "${existing}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "This user cannot write to ${existing}, so range "
                        "cannot be installed in ${dir}. Install it as a user "
                        "who can (with sudo, say), or under a prefix of this "
                        "user's own, such as --prefix ~/.local.")
  endif()
endforeach()
endblock()
