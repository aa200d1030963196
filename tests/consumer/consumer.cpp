// Calls the three functions through the installed header and library, and
// fails on a wrong answer.
#include <range_functions.h>

#include <climits>
#include <cstdio>

static_assert(__cplusplus == 201103L,
              "range must leave the caller's C++ standard alone");

int main() {
  const int biggest = getBiggest(20, 1, 5);
  const int smallest = getSmallest(20, 1, 5);
  const int range = getRange(20, 1, 5);
  const int saturated = getRange(INT_MAX, INT_MIN, 0);
  std::printf("%d %d %d %d\n", biggest, smallest, range, saturated);
  return biggest == 20 && smallest == 1 && range == 19 && saturated == INT_MAX
             ? 0
             : 1;
}
