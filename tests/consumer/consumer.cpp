// SPDX-License-Identifier: MIT
// Calls the three functions through the installed header and library, and
// fails on a wrong answer. With CONSUMER_PLUGIN it also calls getRange
// through a shared library that holds the range library. It defines a
// range_main of its own, which would clash with one that the library
// defined.
#include <range_functions.h>

#include <climits>
#include <cstdio>

static_assert(__cplusplus == 201103L,
              "range must leave the caller's C++ standard alone");

#ifdef CONSUMER_PLUGIN
int pluginRange(int a, int b, int c);
#endif

int range_main();

int range_main() { return getRange(20, 1, 5); }

int main() {
  const int biggest = getBiggest(20, 1, 5);
  const int smallest = getSmallest(20, 1, 5);
  const int range = range_main();
  const int saturated = getRange(INT_MAX, INT_MIN, 0);
#ifdef CONSUMER_PLUGIN
  const int plugin = pluginRange(20, 1, 5);
#else
  const int plugin = range;
#endif
  std::printf("%d %d %d %d %d\n", biggest, smallest, range, saturated, plugin);
  return biggest == 20 && smallest == 1 && range == 19 &&
                 saturated == INT_MAX && plugin == 19
             ? 0
             : 1;
}
