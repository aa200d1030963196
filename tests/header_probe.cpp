// SPDX-License-Identifier: MIT
// Compiled after range_functions.h and main.cpp, which are included ahead of
// it: a declaration in the header that differs from main.cpp's in its
// result is an error there, and one that differs in its parameters declares
// an overload, which makes each of these names ambiguous.
using Biggest = decltype(&getBiggest);
using Smallest = decltype(&getSmallest);
using Range = decltype(&getRange);
