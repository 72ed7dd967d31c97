#!/usr/bin/env bash
# pagetool tree -sample prints the built-in sample tree in the dump format.
set -eu
out=$("$1/bin/pagetool" tree -sample)
expect() { grep -qxF -- "$1" <<<"$out" || { echo "missing line: $1"; echo "$out"; exit 1; }; }
expect 'HTML 5043'
expect '  BODY 5009 bgcolor="#FFFFFF"'
expect '    !-- 5018 "a comment"'
expect '    P 5063 CLASS=intro STYLE="color:navy"'
expect '      #text 5110 "Text with \"quotes\" & café"'
expect '      BR 5011'
expect '    TABLE 5094 border=1 width="50%"'
if "$1/bin/pagetool" tree missing.htm 2>/dev/null; then echo "reading a file should not succeed yet"; exit 1; fi
echo "pagetool tree ok"
