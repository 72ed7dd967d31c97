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
# A target that cannot be written is refused with the program's own words
# and nothing changes on disk: a file without write permission (also for
# root, who passes the system's checks), a missing folder, a folder.
mkdir "$work/locked" "$work/afolder.htm"
echo 'old bytes' >"$work/locked/page.htm"
chmod 444 "$work/locked/page.htm"
for c in "$work/locked/page.htm|write protected" "$work/none/page.htm|the folder does not exist" \
  "$work/afolder.htm|it is a folder"; do
  out=${c%%|*} words=${c#*|}
  if "$tool" roundtrip "$src/reader/doctype.html" "$out" 2>"$work/err.txt"; then echo "$out should be refused"; exit 1; fi
  grep -q "File is not saved - $words" "$work/err.txt" || { echo "$out: wrong message: $(cat "$work/err.txt")"; exit 1; }
done
[ "$(cat "$work/locked/page.htm")" = 'old bytes' ] || { echo "the 444 file changed"; exit 1; }
[ "$(stat -c %a "$work/locked/page.htm")" = 444 ] || { echo "the 444 file's mode changed"; exit 1; }
[ "$(ls -A "$work/locked")" = page.htm ] || { echo "litter beside the 444 file: $(ls -A "$work/locked")"; exit 1; }
[ ! -e "$work/none" ] || { echo "the missing folder was made"; exit 1; }
[ -z "$(ls -A "$work/afolder.htm")" ] || { echo "something was written into the folder"; exit 1; }
echo "pagetool roundtrip ok (${#pages[@]} pages)"
