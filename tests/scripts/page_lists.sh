#!/usr/bin/env bash
# Lists in the running editor: in a numbered list of two items, Enter at
# the end of the second item and a typed word make a third item. The
# screen shows a marker left of the new word, in the column of the markers
# above it and as wide as the "2." marker; Ctrl+S writes the new item.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
start_blue_page '<ol><li>one</li><li>two</li></ol>'

press "$win" Down End
xdotool key --clearmodifiers Return
sleep 0.2
xdotool type --delay 60 "three"
sleep 0.5
shot "$win" "$work/typed.png"

read -r w h x y <<<"$(text_box "$work/typed.png")"
mapfile -t rows < <(text_rows "$work/typed.png")
echo "text rows: ${rows[*]}"
[ "${#rows[@]}" -eq 3 ] || fail "the list shows ${#rows[@]} lines of text, not 3"
# Each line: its marker ("1" and "." may stand apart), then its word.
markers=()
for row in "${rows[@]}"; do
  read -r top bottom <<<"$row"
  mapfile -t spans < <(band_spans "$work/typed.png" "$x" "$top" "$w" $((bottom - top + 1)))
  echo "row $top-$bottom: ${spans[*]}"
  [ "${#spans[@]}" -ge 2 ] || fail "the line at y $top has no marker left of its word"
  last=$((${#spans[@]} - 1))
  read -r ml _ <<<"${spans[0]}"
  read -r _ mr <<<"${spans[$((last - 1))]}"
  read -r wl _ <<<"${spans[$last]}"
  [ $((wl - mr)) -ge 5 ] || fail "the marker at y $top touches its word ($mr, $wl)"
  markers+=("$ml $mr")
done
read -r l2 r2 <<<"${markers[1]}"
read -r l3 r3 <<<"${markers[2]}"
# Markers are right-aligned on the item text: the third stands where the
# second does and is about as wide ("3." next to "2.").
[ "$((r3 - r2))" -ge -2 ] && [ "$((r3 - r2))" -le 2 ] || fail "the new marker ends at $r3, the one above at $r2"
[ "$(((r3 - l3) - (r2 - l2)))" -ge -3 ] && [ "$(((r3 - l3) - (r2 - l2)))" -le 3 ] ||
  fail "the new marker is $((r3 - l3)) pixels wide, \"2.\" is $((r2 - l2))"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved body: $body"
# Enter in an item holding bare text leaves both halves bare text, as
# browsers show an item without a P.
[ "$body" = "<ol><li>one</li><li>two</li><li>three</li></ol>" ] || fail "the saved page holds $(cat "$work/page.htm")"
echo "ok"
exit 0
