#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails unless each function of tests/symbols.txt in the given object,
# archive or shared library is straight-line code, whose cost cannot depend
# on the data: no jump, and no call but a direct one to another of them,
# which is checked here too. A call through the PLT, or to anything else,
# leaves the work to code this check does not see.
# Usage: branch_free.sh BINARY [OBJDUMP]. OBJDUMP, a GNU objdump that reads
# the binary's architecture, is the host's objdump where none is given. It
# knows the jumps and calls of x86 (x86-64 and i386), arm64 and s390x; on
# another architecture it reports the test as not run (status 77), as it
# must not pass code that it cannot judge. It reads objdump's listing in the
# C locale, whose messages it knows. A tool that fails fails the check,
# rather than leaving nothing to find.
set -u
export LC_ALL=C
binary=$1
objdump=${2-objdump}
list=$(dirname "$0")/symbols.txt
# Ends the check as not run (ctest's SKIP_RETURN_CODE), saying why.
not_run() {
  echo "branch_free: not run, as $1"
  exit 77
}
# A missing tool fails the check where the tests are to have every tool.
if [ -z "$objdump" ]; then
  [ "${RANGE_TESTS_REQUIRE_TOOLS-}" = 1 ] &&
    echo "no GNU objdump for the build's target (RANGE_TESTS_REQUIRE_TOOLS=1)" &&
    exit 1
  not_run "no GNU objdump for the build's target was found"
fi
symbols=$(grep -v -e '^#' -e '^[[:space:]]*$' "$list") || {
  echo "no functions to check in $list"
  exit 1
}
# The architecture of each object, as "architecture: NAME, flags ...".
header=$("$objdump" -f "$binary") || {
  echo "$objdump could not read $binary"
  exit 1
}
arch=$(printf '%s\n' "$header" | sed -n 's/^architecture: \([^,]*\),.*/\1/p' | sort -u)
case $arch in
i386 | i386:*) arch=x86 ;;
aarch64) ;;
s390:*) arch=s390 ;;
"" | *UNKNOWN*)
  echo "$objdump does not know the architecture of $binary"
  exit 1
  ;;
*)
  arch=$(printf '%s\n' "$arch" | paste -s -d ' ' -)
  not_run "this check does not know the jumps and calls of $arch"
  ;;
esac
status=0
for symbol in $symbols; do
  # With -r, each relocation follows its instruction on a line of its own.
  listing=$("$objdump" -dr --no-show-raw-insn --disassemble="$symbol" \
    "$binary") || {
    echo "$objdump could not read $binary"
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
  # Instruction lines are "address:<tab>mnemonic operands", the operands
  # after a tab or blanks, and the target of a jump or call in <>. A call is
  # direct where it needs no relocation, or where its relocation names a
  # local alias of one of the functions (GCC's .localalias) or the section
  # of its own (clang's, with -ffunction-sections); one against a function's
  # global name, as in position-independent code, goes through the PLT once
  # the object is linked into a shared library.
  bad=$(printf '%s\n' "$code" | awk -F '\t' -v symbols="$symbols" -v arch="$arch" '
    function judge() {
      if (call != "" && !direct) print call
      call = ""
      relocated = 0
    }
    BEGIN {
      count = split(symbols, name, " ")
      for (i = 1; i <= count; i++) {
        shown["<" name[i] ">"] = 1
        shown["<" name[i] ".localalias>"] = 1
        local[name[i] ".localalias"] = 1
        local[".text." name[i]] = 1
      }
    }
    $1 ~ /^ *[0-9a-f]+:$/ && NF >= 2 {
      judge()
      seen = 1
      text = $2
      for (i = 3; i <= NF; i++) text = text " " $i
      n = split(text, word, " ")
      i = 1
      while (i < n && word[i] ~ /^(bnd|notrack|rep|repz|repnz|lock|data16|cs|ds)$/) i++
      op = word[i]
      target = ""
      if (match(text, /<[^>]*>/)) target = substr(text, RSTART, RLENGTH)
      jump = 0
      is_call = 0
      if (arch == "x86") {
        jump = op ~ /^(j|loop|ljmp)/
        is_call = op ~ /^(call|lcall)/
      } else if (arch == "aarch64") {
        jump = op ~ /^(b|br|b\..*|bc\..*|cbn?z|tbn?z|bra[ab]z?)$/
        is_call = op ~ /^(bl|blr|blra[ab]z?)$/
      } else if (arch == "s390") {
        # Every mnemonic in b or j branches, and so do compare-and-branch
        # ones (crj, clgij, cib, ...); br %r14 is the return.
        is_call = op ~ /^(bas|basr|bal|balr|bras|brasl)$/
        jump = !is_call && (op ~ /^[bj]/ || op ~ /^cl?g?[ri][bj]/) &&
               !(op == "br" && word[i + 1] == "%r14")
      }
      if (jump) print
      else if (is_call) {
        # Until a relocation says otherwise, the call goes where it shows.
        call = $0
        direct = target in shown
      }
      next
    }
    $0 ~ /^\t+[0-9a-f]+: R_/ && call != "" && !relocated {
      relocated = 1
      symbol = $NF
      sub(/[+-]0x[0-9a-f]+$/, "", symbol)
      direct = symbol in local
      call = call " (relocation against " symbol ")"
    }
    END {
      judge()
      if (!seen) print "no instruction in the listing, as this check reads it"
    }') || {
    echo "awk could not read objdump's listing"
    exit 1
  }
  if [ -n "$bad" ]; then
    printf '%s: jumps or calls:\n%s\n' "$symbol" "$bad"
    status=1
  fi
done
exit "$status"
