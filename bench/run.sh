#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the program and the benchmarks as the project builds them, in
# folders of their own, then prints the function timings, and the sizes and
# start-up instruction counts of the program as it is linked by default and
# in the other ways that bench/README.md compares.
# Needs valgrind and Google Benchmark (libbenchmark-dev).
set -eu
cd "$(dirname "$0")/.."

dir=build-bench
# Configures and builds the folder $1 with the arguments that follow.
build() {
  folder=$1
  shift
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    "$@" >/dev/null
  cmake --build "$folder" >/dev/null
}
build "$dir" -DRANGE_STATIC=ON -DRANGE_BENCHMARKS=ON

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
      printf "getRange / stdMinMaxRange on %s triples: %.2f (if-chains: %.2f)\n",
        set, t["getRange/" set] / t["stdMinMaxRange/" set],
        t["ifChainRange/" set] / t["stdMinMaxRange/" set]
    }
  }' "$out"
echo

# The other ways to link the program, each a build of its own with the
# project's flags.
build "$dir-static-pie" -DRANGE_STATIC=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
  -DCMAKE_EXE_LINKER_FLAGS=-static-pie
build "$dir-static-libstdc++" -DRANGE_STATIC=OFF \
  "-DCMAKE_EXE_LINKER_FLAGS=-static-libstdc++ -static-libgcc"
build "$dir-dynamic" -DRANGE_STATIC=OFF
programs="$dir/range $dir-static-pie/range $dir-static-libstdc++/range \
$dir-dynamic/range"

printf '%-40s %12s %12s\n' program bytes stripped
for program in $programs; do
  strip -o "$program.stripped" "$program"
  printf '%-40s %12s %12s\n' "$program" "$(wc -c <"$program")" \
    "$(wc -c <"$program.stripped")"
done
echo
# shellcheck disable=SC2086 # the paths hold no blanks
bench/startup.sh $programs /bin/true
