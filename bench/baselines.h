// SPDX-License-Identifier: MIT
#ifndef RANGE_BENCH_BASELINES_H
#define RANGE_BENCH_BASELINES_H

// std::max({a, b, c}) - std::min({a, b, c}), wrapping where the distance
// does not fit.
int stdMinMaxRange(int a, int b, int c);

// The same from if-chains that pick the earliest extreme argument.
int ifChainRange(int a, int b, int c);

#endif
