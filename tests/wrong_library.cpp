// SPDX-License-Identifier: MIT
// A copy of the library by the same names whose every answer is wrong, for
// the wrong_library_path test to put on LD_LIBRARY_PATH.
#include <range_functions.h>

int getBiggest(int /*a*/, int /*b*/, int /*c*/) noexcept { return 12345; }

int getSmallest(int /*a*/, int /*b*/, int /*c*/) noexcept { return 12346; }

int getRange(int /*a*/, int /*b*/, int /*c*/) noexcept { return -1; }
