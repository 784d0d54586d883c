#!/bin/bash
# Passes the sources of the given targets through clang's front end
# (-fsyntax-only), each with the flags of its entry in the build's
# compile_commands.json: the libFuzzer build needs clang, and clang refuses
# some code that g++ takes.
# Usage: check_with_clang.sh <clang++> <compile_commands.json> <target>...
set -euo pipefail
clang=$1 commands=$2
shift 2
targets=$(IFS='|'; echo "$*")

# CMake writes one entry's command on one line: the compiler first, the object
# after -o (in CMakeFiles/<target>.dir/), JSON escapes only before " and \.
list=$(grep '^ *"command": ' "$commands" |
  grep -E -- " -o [^ ]*CMakeFiles/($targets)\\.dir/" |
  sed -e 's/^ *"command": "[^ ]* //' -e 's/",\{0,1\}$//' -e 's/\\\(.\)/\1/g' -e 's/ -o [^ ]*//')
[ -n "$list" ] || { echo "no source of $* in $commands" >&2; exit 1; }
echo "$(echo "$list" | wc -l) sources"

# g++'s own warning options are unknown to clang; every other flag stands.
echo "$list" | tr '\n' '\0' |
  xargs -0 -P "$(nproc)" -I{} sh -c "\"\$0\" -fsyntax-only -Wno-unknown-warning-option {}" "$clang"
echo "clang takes them all"
