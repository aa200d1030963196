# SPDX-License-Identifier: MIT
# The installed header, as callers compile it: in C++98 with
# -pedantic-errors, where it promises throw(), and in C++11, C++17 and C++20,
# where its functions are noexcept; in each, its version is the package's,
# and range.pc's is too.
include(${CMAKE_CURRENT_LIST_DIR}/package_test.cmake)

string(REPLACE "." ";" parts "${VERSION}")
list(GET parts 0 major)
list(GET parts 1 minor)
list(GET parts 2 patch)
file(WRITE ${test_dir}/caller.cpp "#include <range_functions.h>
#if RANGE_VERSION_MAJOR != ${major} || RANGE_VERSION_MINOR != ${minor} || \\
    RANGE_VERSION_PATCH != ${patch}
#error \"range_functions.h is not of the package's version, ${VERSION}\"
#endif
#if __cplusplus >= 201103L
static_assert(noexcept(getBiggest(1, 2, 3)) && noexcept(getSmallest(1, 2, 3)) &&
                  noexcept(getRange(1, 2, 3)),
              \"range's functions are noexcept\");
#endif
int main() { return getRange(1, 2, 3) - getBiggest(1, 2, 3) + getSmallest(1, 2, 3); }
")
path_on_disk(include_dir ${full_install} ${INCLUDEDIR})
foreach(std IN ITEMS c++98 c++11 c++17 c++20)
  run(${CXX} -std=${std} -pedantic-errors -Wall -Wextra -Werror -fsyntax-only
      -I${include_dir} ${test_dir}/caller.cpp)
endforeach()

path_on_disk(pc_dir ${full_install} ${LIBDIR}/pkgconfig)
pkg_config(${pc_dir} pc_version --modversion)
if(NOT pc_version STREQUAL VERSION)
  message(FATAL_ERROR "range.pc is of version \"${pc_version}\", not the "
                      "package's ${VERSION}, which range_functions.h gives")
endif()
