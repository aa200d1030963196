// SPDX-License-Identifier: MIT
// Baselines for the benchmark, compiled apart from the code they are timed
// against so that every call stays out of line.
#include "baselines.h"

#include <algorithm>

int stdMinMaxRange(int a, int b, int c) {
  // The subtraction wraps in unsigned, where int would overflow; it is the
  // same instruction either way.
  return static_cast<int>(static_cast<unsigned>(std::max({a, b, c})) -
                          static_cast<unsigned>(std::min({a, b, c})));
}

namespace {

int ifChainBiggest(int a, int b, int c) {
  if (a >= b && a >= c) {
    return a;
  }
  if (b >= a && b >= c) {
    return b;
  }
  return c;
}

int ifChainSmallest(int a, int b, int c) {
  if (a <= b && a <= c) {
    return a;
  }
  if (b <= a && b <= c) {
    return b;
  }
  return c;
}

} // namespace

int ifChainRange(int a, int b, int c) {
  return static_cast<int>(static_cast<unsigned>(ifChainBiggest(a, b, c)) -
                          static_cast<unsigned>(ifChainSmallest(a, b, c)));
}
