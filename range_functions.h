// SPDX-License-Identifier: MIT
// The largest, the smallest and the range of three ints. The functions keep
// no state, have no side effects, never throw, and may be called from any
// number of threads at once.
#ifndef RANGE_FUNCTIONS_H
#define RANGE_FUNCTIONS_H

#ifndef __cplusplus
#error "range_functions.h is C++: its functions have C++ names"
#endif

// The largest of a, b and c.
int getBiggest(int a, int b, int c);

// The smallest of a, b and c.
int getSmallest(int a, int b, int c);

// The largest of a, b and c minus the smallest: never negative. Where that
// distance does not fit in an int (INT_MAX and -1, say), the result is
// INT_MAX, as a saturating subtraction gives, rather than the negative
// number that a wrapping one would, or the undefined behaviour of an int
// overflow.
int getRange(int a, int b, int c);

#endif
