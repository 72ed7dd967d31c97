#!/usr/bin/env bash
# pagetool answers --help with its list of commands.
set -eu
out=$("$1/bin/pagetool" --help)
for cmd in roundtrip tree layout render; do
  grep -q "^  $cmd " <<<"$out" || { echo "missing command $cmd in --help"; exit 1; }
done
echo "pagetool --help ok"
