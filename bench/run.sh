#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the program and the benchmarks in a folder of their own, then prints
# the function timings and the start-up instruction counts of the program as
# built and as linked in the other ways the README compares.
# Needs valgrind and Google Benchmark (libbenchmark-dev).
set -eu
cd "$(dirname "$0")/.."

dir=build-bench
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DRANGE_STATIC=ON \
  -DRANGE_BENCHMARKS=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$dir"

out=$dir/bench/results.csv
"$dir/bench/range_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=csv
echo
awk -F, '
  $1 ~ /_median"$/ { gsub(/"/, "", $1); sub(/_median$/, "", $1); t[$1] = $4 }
  END {
    for (s = 1; s <= 3; s++) {
      set = (s == 1) ? "random" : (s == 2) ? "sorted" : "equal"
      printf "getRange / referenceRange on %s triples: %.2f (if-chains: %.2f)\n",
        set, t["getRange/" set] / t["referenceRange/" set],
        t["ifChainRange/" set] / t["referenceRange/" set]
    }
  }' "$out"
echo

# The other ways to link the program, compiled with the Release build's flags
# (and linked without its --gc-sections).
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
links=$dir/links
mkdir -p "$links"
compile() {
  name=$1
  shift
  "$cxx" -std=gnu++17 -O3 -DNDEBUG main.cpp "$@" -o "$links/$name"
}
compile range-static-pie -static-pie
compile range-static-libstdc++ -static-libstdc++ -static-libgcc
compile range-dynamic
bench/startup.sh "$dir/range" "$links/range-static-pie" \
  "$links/range-static-libstdc++" "$links/range-dynamic" /bin/true
