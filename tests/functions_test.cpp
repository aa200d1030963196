// SPDX-License-Identifier: MIT
// Catches a wrong result: a table of named cases, each in all six argument
// orders, and a reference worked out in 64 bits over every triple of values
// near INT_MIN, zero, INT_MAX and the saturation boundary, and over random
// triples from a fixed seed. The functions are the library's own object
// files, linked into this program (tests/CMakeLists.txt).
#include <range_functions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

struct Case {
  const char *name;
  std::array<int, 3> args;
  int biggest;
  int smallest;
  int range;
};

std::vector<Case> namedCases() {
  // A row a line, whatever its length.
  // clang-format off
  return {
      {"AllEqual", {7, 7, 7}, 7, 7, 0},
      {"AllZero", {0, 0, 0}, 0, 0, 0},
      {"TwoShareLargest", {5, 5, 1}, 5, 1, 4},
      {"TwoShareSmallest", {1, 5, 1}, 5, 1, 4},
      {"Distinct", {20, 1, 5}, 20, 1, 19},
      {"AllNegative", {-5, -1, -3}, -1, -5, 4},
      {"AcrossZero", {-7, 3, 0}, 3, -7, 10},
      {"AllMin", {kMin, kMin, kMin}, kMin, kMin, 0},
      {"AllMax", {kMax, kMax, kMax}, kMax, kMax, 0},
      {"MaxWithZeroAndOne", {kMax, 0, 1}, kMax, 0, kMax},
      {"MinWithMinusOnes", {kMin, -1, -1}, -1, kMin, kMax},
      {"DistanceExactlyMax", {kMin + 1, 0, 0}, 0, kMin + 1, kMax},
      {"HalvesExactlyMax", {kMin / 2, kMax / 2, 0}, kMax / 2, kMin / 2, kMax},
      // From here on the distance is 2^31 or more and the range saturates.
      {"MaxWithMinusOne", {kMax, -1, 0}, kMax, -1, kMax},
      {"MinWithZero", {0, kMin, 0}, 0, kMin, kMax},
      {"HalvesJustPast", {-(1 << 30), 1 << 30, 0}, 1 << 30, -(1 << 30), kMax},
      {"MaxAndMin", {kMax, kMin, 0}, kMax, kMin, kMax},
      {"MaxAndTwoMins", {kMin, kMax, kMin}, kMax, kMin, kMax},
  };
  // clang-format on
}

// The six orders of one triple; repeated values give repeated orders.
std::array<std::array<int, 3>, 6> orders(std::array<int, 3> v) {
  const auto [a, b, c] = v;
  return {{{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}}};
}

void PrintTo(const Case &t, std::ostream *os) {
  *os << t.args[0] << ", " << t.args[1] << ", " << t.args[2];
}

std::string nameOf(const testing::TestParamInfo<Case> &param) {
  return param.param.name;
}

class NamedCase : public testing::TestWithParam<Case> {};

TEST_P(NamedCase, GivesTheSameResultsInEveryOrder) {
  const Case &t = GetParam();
  for (const auto &[a, b, c] : orders(t.args)) {
    SCOPED_TRACE(testing::Message() << a << ", " << b << ", " << c);
    EXPECT_EQ(getBiggest(a, b, c), t.biggest);
    EXPECT_EQ(getSmallest(a, b, c), t.smallest);
    EXPECT_EQ(getRange(a, b, c), t.range);
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, NamedCase, testing::ValuesIn(namedCases()),
                         nameOf);

// The answers worked out by sorting in 64 bits, where the distance always fits.
testing::AssertionResult matchesReference(std::array<int, 3> v) {
  std::array<std::int64_t, 3> wide = {v[0], v[1], v[2]};
  std::ranges::sort(wide);
  const std::int64_t distance = std::min<std::int64_t>(wide[2] - wide[0], kMax);
  for (const auto &[a, b, c] : orders(v)) {
    const std::array<std::int64_t, 3> got = {
        getBiggest(a, b, c), getSmallest(a, b, c), getRange(a, b, c)};
    if (got[0] != wide[2] || got[1] != wide[0] || got[2] != distance) {
      return testing::AssertionFailure()
             << "(" << a << ", " << b << ", " << c << ") gave biggest "
             << got[0] << ", smallest " << got[1] << ", range " << got[2]
             << "; expected " << wide[2] << ", " << wide[0] << ", " << distance;
    }
  }
  return testing::AssertionSuccess();
}

TEST(Reference, DenseNearTheExtremesAndZero) {
  // A value at a time: an insert of each list makes g++ 14 at -O3 warn,
  // wrongly, of a write past the end (-Wstringop-overflow).
  std::vector<int> values;
  for (int k = 0; k <= 3; ++k) {
    for (const int value : {kMin + k, -k, k, kMax - k}) {
      values.push_back(value);
    }
  }
  for (int k = -1; k <= 1; ++k) {
    for (const int value : {(kMin / 2) + k, (kMax / 2) + k}) {
      values.push_back(value);
    }
  }
  for (const int a : values) {
    for (const int b : values) {
      for (const int c : values) {
        ASSERT_TRUE(matchesReference({a, b, c}));
      }
    }
  }
}

TEST(Reference, RandomOverTheWholeRange) {
  // A fixed seed, so that a failure can be run again.
  std::mt19937 rng(20261220); // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::uniform_int_distribution<int> any(kMin, kMax);
  for (int i = 0; i < 200000; ++i) {
    ASSERT_TRUE(matchesReference({any(rng), any(rng), any(rng)}));
  }
}

} // namespace
