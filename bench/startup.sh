#!/bin/sh
# SPDX-License-Identifier: MIT
# Prints the instructions that one whole run of each program executes, exec
# to exit, as callgrind counts them. The count is the same on every run of
# the same binary with the same environment: start-up reads the whole
# environment, so the programs run with an empty one.
# Usage: bench/startup.sh PROGRAM...
set -eu
valgrind=$(command -v valgrind)
printf '%-40s %12s\n' program instructions
for program in "$@"; do
  count=$(env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null \
    "$program" 2>&1 >/dev/null | sed -n 's/^==[0-9]*== Collected : *//p')
  printf '%-40s %12s\n' "$program" "${count:?callgrind gave no count for $program}"
done
