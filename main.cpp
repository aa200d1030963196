// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

using namespace std;

int getBiggest(int a, int b, int c);
int getSmallest(int a, int b, int c);
int getRange(int a, int b, int c);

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

// Saturates at INT_MAX when the distance does not fit in an int (INT_MAX and
// INT_MIN, say), so the result is never negative and nothing overflows.
int getRange(int a, int b, int c) {
  // The true distance lies in [0, 2^32), so unsigned subtraction is exact.
  const unsigned distance = static_cast<unsigned>(getBiggest(a, b, c)) -
                            static_cast<unsigned>(getSmallest(a, b, c));
  constexpr auto limit = static_cast<unsigned>(numeric_limits<int>::max());
  return static_cast<int>(min(distance, limit));
}

// min and max compile to conditional moves: no branch depends on the data.
int getSmallest(int a, int b, int c) { return min(min(a, b), c); }

int getBiggest(int a, int b, int c) { return max(max(a, b), c); }
