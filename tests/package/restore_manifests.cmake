# SPDX-License-Identifier: MIT
# Puts back the build folder's install manifests that the install test put
# aside, as they were, and removes any that the tests' installs left.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

if(EXISTS ${kept})
  foreach(manifest IN LISTS manifests)
    if(EXISTS ${kept}/${manifest})
      file(RENAME ${kept}/${manifest} ${BUILD_DIR}/${manifest})
    else()
      file(REMOVE ${BUILD_DIR}/${manifest})
    endif()
  endforeach()
  file(REMOVE_RECURSE ${kept})
endif()
