#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails unless each function of tests/symbols.txt in the given object,
# archive or shared library is straight-line code, whose cost cannot depend
# on the data: no jump, and no call but a direct one to another of them,
# which is checked here too. A call through the PLT, or to anything else,
# leaves the work to code this check does not see.
# Usage: branch_free.sh BINARY. It reads the code with GNU objdump,
# whichever compiler made it, in the C locale, whose messages it knows. A
# tool that fails fails the check, rather than leaving nothing to find.
set -u
export LC_ALL=C
binary=$1
list=$(dirname "$0")/symbols.txt
symbols=$(grep -v -e '^#' -e '^[[:space:]]*$' "$list") || {
  echo "no functions to check in $list"
  exit 1
}
status=0
for symbol in $symbols; do
  listing=$(objdump -d --no-show-raw-insn --disassemble="$symbol" \
    "$binary") || {
    echo "objdump could not read $binary"
    exit 1
  }
  code=$(printf '%s\n' "$listing" | sed -n "/^[0-9a-f]* <$symbol>:\$/,\$p") || {
    echo "sed could not read objdump's listing"
    exit 1
  }
  if [ -z "$code" ]; then
    echo "$symbol, listed in $list: no machine code for it in $binary"
    status=1
    continue
  fi
  # Instruction lines are "address:<tab>mnemonic operands"; the mnemonic may
  # follow a prefix such as "bnd" or "notrack".
  bad=$(printf '%s\n' "$code" | awk -F '\t' -v symbols="$symbols" '
    BEGIN {
      count = split(symbols, name, " ")
      for (i = 1; i <= count; i++) {
        callee["<" name[i] ">"] = 1
        callee["<" name[i] ".localalias>"] = 1
      }
    }
    NF >= 2 {
      seen = 1
      n = split($2, word, " ")
      i = 1
      while (i < n && word[i] ~ /^(bnd|notrack|rep|repz|repnz|lock|data16|cs|ds)$/) i++
      if (word[i] ~ /^(j|loop)/) print
      else if (word[i] ~ /^call/ && !(word[n] in callee)) print
    }
    END { if (!seen) print "no instruction in the listing, as this check reads it" }') || {
    echo "awk could not read objdump's listing"
    exit 1
  }
  if [ -n "$bad" ]; then
    printf '%s: jumps or calls:\n%s\n' "$symbol" "$bad"
    status=1
  fi
done
exit "$status"
