// SPDX-License-Identifier: MIT
// Catches a wrong result: a table of named cases, each in all six argument
// orders, and a reference worked out in 64 bits over every triple of values
// near INT_MIN, zero, INT_MAX and the saturation boundary, and over random
// triples from a fixed seed. Catches a test of the wrong library too: the
// functions called must be the build's own, whatever the environment tells
// the loader.
#include <range_functions.h>

#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <random>
#include <set>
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
  std::sort(wide.begin(), wide.end());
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
    for (const int value : {kMin / 2 + k, kMax / 2 + k}) {
      values.push_back(value);
    }
  }
  for (int a : values) {
    for (int b : values) {
      for (int c : values) {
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

#ifdef RANGE_SHARED_LIBRARY
// The files of the loaded shared objects that define getRange, found by
// looking the symbol up in each; the program itself is left out. By address
// alone, a program that is not position-independent would stand in for the
// library that its PLT entry leads to.
std::set<std::string> objectsDefiningGetRange() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t /*size*/, void *data) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          static_cast<std::vector<std::string> *>(data)->emplace_back(
              info->dlpi_name);
        }
        return 0;
      },
      &names);
  std::set<std::string> defining;
  for (const std::string &name : names) {
    void *handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) {
      continue; // the vDSO, which has no file
    }
    Dl_info info{};
    void *symbol = dlsym(handle, "_Z8getRangeiii");
    if (symbol != nullptr && dladdr(symbol, &info) != 0 &&
        info.dli_fname != nullptr) {
      defining.insert(info.dli_fname);
    }
    dlclose(handle);
  }
  return defining;
}
#else
// The loaded object whose PT_LOAD segments hold an address: its program
// headers, which no other object shares, and its name, "" for the program.
struct Holder {
  const ElfW(Phdr) *phdr = nullptr;
  std::string name;
};

// dl_iterate_phdr rather than dladdr, which finds nothing in a static
// program.
Holder objectHolding(std::uintptr_t address) {
  struct Search {
    std::uintptr_t address;
    Holder holder;
  } search{address, {}};
  dl_iterate_phdr(
      [](dl_phdr_info *info, std::size_t /*size*/, void *data) {
        auto *wanted = static_cast<Search *>(data);
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr) &segment = info->dlpi_phdr[i];
          // Below the segment, the difference wraps past its size.
          if (segment.p_type == PT_LOAD &&
              wanted->address - (info->dlpi_addr + segment.p_vaddr) <
                  segment.p_memsz) {
            wanted->holder = {info->dlpi_phdr, info->dlpi_name != nullptr
                                                   ? info->dlpi_name
                                                   : ""};
            return 1;
          }
        }
        return 0;
      },
      &search);
  return search.holder;
}
#endif

TEST(Library, IsTheBuildsOwn) {
#ifdef RANGE_SHARED_LIBRARY
  const std::set<std::string> defining = objectsDefiningGetRange();
  ASSERT_EQ(defining.size(), 1U)
      << "getRange is defined by " << testing::PrintToString(defining);
  std::error_code error;
  EXPECT_TRUE(std::filesystem::equivalent(*defining.begin(),
                                          RANGE_SHARED_LIBRARY, error))
      << "getRange comes from " << *defining.begin() << ", not from "
      << RANGE_SHARED_LIBRARY;
#else
  // The static library is part of this program, whatever else is loaded:
  // getRange's code lies in the object that holds this test's.
  const Holder test =
      objectHolding(reinterpret_cast<std::uintptr_t>(&objectHolding));
  const Holder range =
      objectHolding(reinterpret_cast<std::uintptr_t>(&getRange));
  ASSERT_NE(test.phdr, nullptr) << "no loaded object holds this test";
  EXPECT_EQ(range.phdr, test.phdr)
      << "getRange comes from "
      << (range.phdr == nullptr ? "no loaded object" : range.name);
  // In a dynamically linked program that is not position-independent,
  // &getRange is the program's own PLT entry even where the code is a
  // shared library's; the dynamic symbol of the entry is undefined. dladdr1
  // finds no symbol in a static program.
  Dl_info info{};
  void *entry = nullptr;
  if (dladdr1(reinterpret_cast<void *>(&getRange), &info, &entry,
              RTLD_DL_SYMENT) != 0 &&
      entry != nullptr) {
    EXPECT_NE(static_cast<const ElfW(Sym) *>(entry)->st_shndx, SHN_UNDEF)
        << "getRange comes from a shared library, through this program's PLT";
  }
#endif
}

} // namespace
