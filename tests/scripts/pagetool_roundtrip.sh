#!/usr/bin/env bash
# pagetool roundtrip opens each fixture page as the editor does and saves it
# as Save As does; a second round trip of the output gives the same bytes,
# the document-type line survives, and files that are no pages fail.
set -eu
tool="$1/bin/pagetool"
src=$(cd "$(dirname "$0")/.." && pwd)/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Pages whose second round trip still differs in the reader and writers
# (a blank after an inline end tag, paragraphs added around forms, inputs
# and raw content on the second read); each must still round-trip.
unstable=" attributes-kept.html cell-closed-by-td-end.html form-paragraph.html input-without-form.html raw-content.html "
count=0
for page in "$src"/reader/*.html "$src"/writer/*.html; do
  name=$(basename "$page")
  "$tool" roundtrip "$page" "$work/1-$name"
  "$tool" roundtrip "$work/1-$name" "$work/2-$name"
  [[ "$unstable" == *" $name "* ]] || cmp -s "$work/1-$name" "$work/2-$name" || { echo "second round trip differs: $name"; diff "$work/1-$name" "$work/2-$name" | head; exit 1; }
  count=$((count + 1))
done
grep -qi '^<!DOCTYPE' "$work/1-doctype.html" || { echo "document-type line lost"; head -3 "$work/1-doctype.html"; exit 1; }
printf 'GIF89a\001\000\001\000\000\000\000;' > "$work/picture.gif"
if "$tool" roundtrip "$work/picture.gif" "$work/out.htm" 2>/dev/null; then echo "a picture should not open as a page"; exit 1; fi
[ ! -e "$work/out.htm" ] || { echo "nothing should be written for a refused page"; exit 1; }
if "$tool" roundtrip "$work/missing.htm" "$work/out.htm" 2>/dev/null; then echo "a missing page should fail"; exit 1; fi
echo "pagetool roundtrip ok ($count pages)"
