// SPDX-License-Identifier: MIT
// A shared library that holds the range library, as a plugin would: the
// archive's code must be position-independent for it to link. It marks its
// export, as a project that hides everything else must.
#include <range_functions.h>

__attribute__((visibility("default"))) int pluginRange(int a, int b, int c);

int pluginRange(int a, int b, int c) { return getRange(a, b, c); }
