#!/bin/sh
# Fails if getBiggest, getSmallest or getRange in the given binary holds a
# conditional jump: their cost must not depend on the data.
set -u
binary=$1
status=0
for symbol in _Z10getBiggestiii _Z11getSmallestiii _Z8getRangeiii; do
  code=$(objdump -d --no-show-raw-insn --disassemble="$symbol" "$binary" |
    sed -n "/^[0-9a-f]* <$symbol>:\$/,\$p")
  if [ -z "$code" ]; then
    echo "$symbol: not found in $binary"
    status=1
    continue
  fi
  # Instruction lines are "address:<tab>mnemonic operands".
  jumps=$(printf '%s\n' "$code" |
    awk -F '\t' 'NF >= 2 { split($2, m, " "); if (m[1] ~ /^j/ && m[1] !~ /^jmp/) print }')
  if [ -n "$jumps" ]; then
    printf '%s: conditional jumps:\n%s\n' "$symbol" "$jumps"
    status=1
  fi
done
exit "$status"
