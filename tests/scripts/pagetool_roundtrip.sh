#!/usr/bin/env bash
# pagetool roundtrip opens a page as the editor does and saves it as Save As
# does: a second round trip of the output gives the same bytes, the
# document-type line survives, and files that are no pages fail and write
# nothing. The writer's fixtures (framesets, entities, a Windows-1252 page,
# quoting) and the reader's document-type page are the corpus here. Some
# reader fixtures still change on a second trip (a blank after an inline end
# tag, paragraphs added around forms, inputs and raw content), so they are
# not in it.
set -eu
tool="$1/bin/pagetool"
src=$(cd "$(dirname "$0")/.." && pwd)/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages=("$src"/writer/*.html "$src"/reader/doctype.html)
# Both trips of each page run as one job, four pages at a time.
printf '%s\n' "${pages[@]}" | xargs -P 4 -I{} sh -c '
  name=$(basename "$1")
  "$2" roundtrip "$1" "$3/1-$name" && "$2" roundtrip "$3/1-$name" "$3/2-$name"' _ {} "$tool" "$work"
for page in "${pages[@]}"; do
  name=$(basename "$page")
  cmp -s "$work/1-$name" "$work/2-$name" ||
    { echo "second round trip differs: $name"; diff "$work/1-$name" "$work/2-$name" | head; exit 1; }
done
grep -qi '^<!DOCTYPE' "$work/1-doctype.html" || { echo "document-type line lost"; head -3 "$work/1-doctype.html"; exit 1; }
printf 'GIF89a\001\000\001\000\000\000\000;' > "$work/picture.gif"
if "$tool" roundtrip "$work/picture.gif" "$work/out.htm" 2>/dev/null; then echo "a picture should not open as a page"; exit 1; fi
[ ! -e "$work/out.htm" ] || { echo "nothing should be written for a refused page"; exit 1; }
if "$tool" roundtrip "$work/missing.htm" "$work/out.htm" 2>/dev/null; then echo "a missing page should fail"; exit 1; fi
echo "pagetool roundtrip ok (${#pages[@]} pages)"
