// SPDX-License-Identifier: MIT
// A shared library that holds the range library, as a plugin would: the
// archive's code must be position-independent for it to link.
#include <range_functions.h>

int pluginRange(int a, int b, int c) { return getRange(a, b, c); }
