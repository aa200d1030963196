// SPDX-License-Identifier: MIT
#include "baselines.h"
#include <range_functions.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Triple = std::array<int, 3>;
using Function = int (*)(int, int, int);

// Large enough that the branch predictor cannot learn the sequence.
constexpr std::size_t kTriples = std::size_t{1} << 16;

// Order within each triple, not between triples: a Sorted triple without ties, such as 1, 5, 20,
// sends ifChainBiggest past both tests to c, while an Equal one passes the first test of both
// chains.
enum class Data { Random, Sorted, Equal };

std::vector<Triple> makeTriples(Data data) {
  // The seed is fixed and the generator local, so each function timed on a set gets the same
  // triples.
  std::mt19937 rng(1); // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::uniform_int_distribution<int> any(std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max());
  std::vector<Triple> triples(kTriples);
  for (Triple &t : triples) {
    // Three draws are made whatever the set, so Sorted holds the Random triples reordered, and
    // Equal repeats the first draw of each.
    t = {any(rng), any(rng), any(rng)};
    if (data == Data::Sorted) {
      std::sort(t.begin(), t.end());
    } else if (data == Data::Equal) {
      t = {t[0], t[0], t[0]};
    }
  }
  return triples;
}

void run(benchmark::State &state, Function function, Data data) {
  // Built ahead of the loop, so that generating and sorting stay out of the measured time.
  const std::vector<Triple> triples = makeTriples(data);
  for (auto _ : state) {
    for (const auto &[a, b, c] : triples) {
      benchmark::DoNotOptimize(function(a, b, c));
    }
  }
  // Calls per iteration, times iterations, over elapsed time, then inverted to give seconds per
  // call: a pass of 131.072 us over 65536 triples shows as 2 ns.
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(kTriples),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

void registerAll() {
  struct Named {
    const char *name;
    Function function;
  };
  const std::array<Named, 3> functions = {{
      {"getRange", getRange},
      {"stdMinMaxRange", stdMinMaxRange},
      {"ifChainRange", ifChainRange},
  }};
  const std::array<std::pair<const char *, Data>, 3> sets = {{
      {"random", Data::Random},
      {"sorted", Data::Sorted},
      {"equal", Data::Equal},
  }};
  // Sets are the outer loop, so the functions' results on one set are listed together.
  for (const auto &[setName, data] : sets) {
    for (const auto &[name, function] : functions) {
      // RegisterBenchmark takes its name as a const char * in Google
      // Benchmark 1.7 and as a std::string in 1.9; Name takes a std::string
      // in both.
      benchmark::RegisterBenchmark(name, run, function, data)
          ->Name(std::string(name) + "/" + setName);
    }
  }
}

} // namespace

int main(int argc, char **argv) {
  registerAll();
  // Removes the flags it recognises from argv; whatever is left ends the program with status 1
  // before anything is timed.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
