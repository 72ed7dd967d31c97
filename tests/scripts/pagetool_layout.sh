#!/usr/bin/env bash
# pagetool layout prints the line table of a described page or a real one.
set -eu
page="$(dirname "$0")/../fixtures/layout/paragraphs.tree"
out=$("$1/bin/pagetool" layout "$page" 130)
expect() { grep -qxF -- "$1" <<<"$out" || { echo "missing line: $1"; echo "$out"; exit 1; }; }
expect 'index top height width first'
expect '0 10 18 72 #text "the quick"'
expect '1 30 18 72 #text "brown fox"'
expect '2 50 18 80 #text "jumps over"'
expect '3 70 18 96 #text "the lazy dog"'
expect '4 105 18 24 #text "one"'
expect '5 126 18 24 #text "two"'
# A real page is read through the HTML reader and laid out the same way.
out=$("$1/bin/pagetool" layout "$(dirname "$0")/../fixtures/layout/page.htm" 120)
expect '0 10 18 80 #text "Hello wide"'
expect '2 50 18 72 #text "café text"'
expect '4 105 14 54 #text "a       b"'
expect '5 123 14 6 #text "c"'
if "$1/bin/pagetool" layout "$page" wide 2>/dev/null; then echo "a width that is no number should fail"; exit 1; fi
if "$1/bin/pagetool" layout missing.tree 300 2>/dev/null; then echo "a missing page should fail"; exit 1; fi
echo "pagetool layout ok"
