#!/usr/bin/env bash
# Insert > Clip Art... in the running editor: the gallery opens on the
# first category of the program's own clip set (Arrows: right, left and up
# arrow), a click on the grid's second cell (under the first: the cells
# run down the columns) picks "left arrow.png", "&Insert" puts it at the
# caret and closes the gallery, the page shows its navy arrow, and Ctrl+S
# writes an IMG of that picture, 80 by 80.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
[ -f "$build/bin/data/ClipArt/Arrows/left arrow.png" ] || fail "the clip-art set was not made"
start_blue_page '<p>Hello world</p>'

menu_choose "$win" Insert "Clip Art..."
gallery=$(find_window '^Clip Art Organizer$' 10) || fail "no Clip Art Organizer"
wait_until 10 dialog_control_shown 1002 || fail "the gallery reports no clip grid"
read -r gx gy gw gh <<<"$(grep '^1002 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
[ "$gh" -ge 190 ] || fail "the grid is too low for two rows of clips ($gh)"
shot_settled "$gallery" "$work/gallery.png"
[ "$(colour_share "$work/gallery.png" '#000080')" != 0 ] || fail "the gallery shows no arrow"
click_at $((gx + 43)) $((gy + 89 + 44))
sleep 0.3
click_control 1003 # Insert
park_pointer
wait_window_gone '^Clip Art Organizer$' || fail "the gallery is still open"
wait_colour "$win" '#000080' 0.001 >/dev/null || fail "the page does not show the arrow"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
img=$(tr -d '\r\n' <"$work/page.htm" | grep -oiE '<img [^>]*>')
echo "saved: $img"
grep -qiE 'src="[^"]*/ClipArt/Arrows/left%20arrow\.png"' <<<"$img" || fail "the IMG is not the left arrow: $img"
grep -qiE 'width="80" height="80"' <<<"$img" || fail "the IMG is not 80 by 80: $img"
echo "PASS"
