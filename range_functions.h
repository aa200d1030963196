// SPDX-License-Identifier: MIT
// The largest, the smallest and the range of three ints. The functions keep
// no state, have no side effects, never throw, and may be called from any
// number of threads at once.
#ifndef RANGE_FUNCTIONS_H
#define RANGE_FUNCTIONS_H

#ifndef __cplusplus
#error "range_functions.h is C++: its functions have C++ names"
#endif

// The release that this header belongs to; the build reads the version from
// these lines.
#define RANGE_VERSION_MAJOR 1
#define RANGE_VERSION_MINOR 0
#define RANGE_VERSION_PATCH 0

// noexcept where the language has it; C++98's empty throw() is the same
// promise. Undefined again at the end of the header.
#if __cplusplus >= 201103L
#define RANGE_FUNCTIONS_NOEXCEPT noexcept
#else
#define RANGE_FUNCTIONS_NOEXCEPT throw()
#endif

// The largest of a, b and c.
int getBiggest(int a, int b, int c) RANGE_FUNCTIONS_NOEXCEPT;

// The smallest of a, b and c.
int getSmallest(int a, int b, int c) RANGE_FUNCTIONS_NOEXCEPT;

// The largest of a, b and c minus the smallest: never negative. Where that
// distance does not fit in an int (INT_MAX and -1, say), the result is
// INT_MAX, as a saturating subtraction gives, rather than the negative
// number that a wrapping one would, or the undefined behaviour of an int
// overflow.
int getRange(int a, int b, int c) RANGE_FUNCTIONS_NOEXCEPT;

#undef RANGE_FUNCTIONS_NOEXCEPT

#endif
