#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails unless the given program is linked as asked. Static: no program
# interpreter (the dynamic loader), no shared library that it needs, and no
# run path to look for one in, which -static-pie's dynamic section can hold
# where the flags name one. Dynamic: a program interpreter and the shared
# libraries that it needs. The shell itself matches readelf's output, so
# that no other tool can fail unseen and let the wrong program pass.
# Usage: linkage.sh READELF static|dynamic PROGRAM
set -u
# readelf's headings are translated; its tags and types are not.
export LC_ALL=C
readelf=$1
linkage=$2
program=$3
headers=$("$readelf" --program-headers --wide "$program") || exit 1
dynamic=$("$readelf" --dynamic --wide "$program") || exit 1
case $headers in
*"Program Headers:"*) ;;
*)
  echo "$readelf showed no program headers for $program"
  exit 1
  ;;
esac
if [ "$linkage" = dynamic ]; then
  case $headers in *INTERP*) ;; *) echo "$program has no program interpreter" && exit 1 ;; esac
  case $dynamic in *"(NEEDED)"*) ;; *) echo "$program needs no shared library" && exit 1 ;; esac
  echo "$program is dynamically linked"
  exit 0
fi
status=0
case $headers in
*INTERP*)
  echo "$program has a program interpreter"
  status=1
  ;;
esac
for tag in NEEDED RPATH RUNPATH; do
  case $dynamic in
  *"($tag)"*)
    echo "$program has $tag entries:"
    printf '%s\n' "$dynamic" | while IFS= read -r line; do
      case $line in *"($tag)"*) printf '%s\n' "$line" ;; esac
    done
    status=1
    ;;
  esac
done
[ "$status" -eq 0 ] && echo "$program is statically linked"
exit "$status"
