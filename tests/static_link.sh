#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails unless the given program is statically linked: no program
# interpreter (the dynamic loader) and no shared library that it needs.
# Usage: static_link.sh READELF PROGRAM
set -u
# readelf's headings are translated; its tags and types are not.
export LC_ALL=C
readelf=$1
program=$2
headers=$("$readelf" --program-headers --wide "$program") || exit 1
dynamic=$("$readelf" --dynamic --wide "$program") || exit 1
status=0
if printf '%s\n' "$headers" | grep -q 'INTERP'; then
  echo "$program has a program interpreter:"
  printf '%s\n' "$headers" | grep -A 1 'INTERP'
  status=1
fi
if printf '%s\n' "$dynamic" | grep -q '(NEEDED)'; then
  echo "$program needs shared libraries:"
  printf '%s\n' "$dynamic" | grep '(NEEDED)'
  status=1
fi
[ "$status" -eq 0 ] && echo "$program is statically linked"
exit "$status"
