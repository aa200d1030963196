#!/bin/sh
# SPDX-License-Identifier: MIT
# Prints the instructions that one whole run of each program executes, exec
# to exit, as callgrind counts them: the same count on every run.
# Usage: bench/startup.sh PROGRAM...
set -eu
printf '%-40s %12s\n' program instructions
for program in "$@"; do
  count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" \
    2>&1 >/dev/null | sed -n 's/^==[0-9]*== Collected : *//p')
  printf '%-40s %12s\n' "$program" "${count:?callgrind gave no count for $program}"
done
