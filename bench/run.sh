#!/bin/sh
# Builds the release program, a dynamically linked one and the benchmarks, then
# prints the function timings and the start-up instruction counts.
set -eu
cd "$(dirname "$0")/.."

cmake --preset release -DRANGE_BENCHMARKS=ON >/dev/null
cmake --build --preset release
cmake --preset dynamic -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset dynamic

out=build/bench/results.csv
build/bench/range_bench --benchmark_repetitions=5 \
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
bench/startup.sh build/range build-dynamic/range /bin/true
