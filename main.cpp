// SPDX-License-Identifier: MIT
#include <limits>
// The library is this file without the program: its build defines
// RANGE_FUNCTIONS_ONLY, so that it carries no streams.
#ifndef RANGE_FUNCTIONS_ONLY
#include <cerrno>
#include <iostream>
#include <string>
#include <system_error>
#endif

using namespace std;

int getBiggest(int a, int b, int c) noexcept;
int getSmallest(int a, int b, int c) noexcept;
int getRange(int a, int b, int c) noexcept;

#ifndef RANGE_FUNCTIONS_ONLY
int main() {
  // Streams do not promise to set errno; clear it so that a failure without
  // one is not reported with a stale reason.
  errno = 0;
  cout << getRange(20, 1, 5) << endl;
  if (!cout) {
    const int err = errno;
    string line = "range: write error";
    if (err != 0) {
      line += ": " + generic_category().message(err);
    }
    // One insertion, so the line reaches the unbuffered stderr in one write.
    cerr << line + '\n';
    return 1;
  }
  return 0;
}
#endif

// Saturates at INT_MAX when the distance does not fit in an int (INT_MAX and
// INT_MIN, say), so the result is never negative and nothing overflows.
int getRange(int a, int b, int c) noexcept {
  // The true distance lies in [0, 2^32), so unsigned subtraction is exact.
  const unsigned distance = static_cast<unsigned>(getBiggest(a, b, c)) -
                            static_cast<unsigned>(getSmallest(a, b, c));
  constexpr auto limit = static_cast<unsigned>(numeric_limits<int>::max());
  return static_cast<int>(distance < limit ? distance : limit);
}

// getSmallest and getBiggest: conditionals as std::min and std::max would
// write them, whose template code would stay in the library at -O0.
// Optimised, each is a conditional move: no branch depends on the data.
int getSmallest(int a, int b, int c) noexcept {
  const int ab = b < a ? b : a;
  return c < ab ? c : ab;
}

int getBiggest(int a, int b, int c) noexcept {
  const int ab = a < b ? b : a;
  return ab < c ? c : ab;
}
