#!/usr/bin/env bash
# Insert > Clip Art... in the running editor, on a read-only copy of the
# program's data folder: the gallery opens on the first category of the
# program's own clip set (Arrows: right, left and up arrow), a click on
# the grid's second cell (under the first: the cells run down the columns)
# picks "left arrow.png", "&Insert" puts it at the caret and closes the
# gallery, the page shows its navy arrow, and Ctrl+S copies the clip
# beside the page and writes an IMG of the copy, 80 by 80, which Chromium
# shows. Then "&Find..." with "sign": the results go to the user's data
# folder ($XDG_DATA_HOME/vivadov/ClipArt Etc), the gallery shows them as
# "(Results of Last Find)" (the stop sign's red), and no file of the
# program's data folder changed.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
[ -f "$build/bin/data/ClipArt/Arrows/left arrow.png" ] || fail "the clip-art set was not made"
read_only_data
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
grep -qiE 'src="left(%20| )arrow\.png"' <<<"$img" || fail "the IMG is not the copy of the left arrow: $img"
cmp -s "$work/left arrow.png" "$VIVADOV_DATA_DIR/ClipArt/Arrows/left arrow.png" ||
  fail "the clip was not copied beside the page: $(ls "$work")"
grep -qiE 'width="80" height="80"' <<<"$img" || fail "the IMG is not 80 by 80: $img"
shown=$(browser_check "$work/page.htm")
echo "Chromium: $shown"
grep -qE '^img left(%20| )arrow\.png [1-9]' <<<"$shown" || fail "Chromium does not show the clip: $shown"

rm -f "$work/dialog.txt"
menu_choose "$win" Insert "Clip Art..."
gallery=$(find_window '^Clip Art Organizer$' 10) || fail "the gallery did not open again"
wait_until 10 dialog_control_shown 1004 || fail "the gallery reports no Find button"
# A larger gallery: the grid stretches, the category list only grows
# downwards, the buttons follow the right edge (Find also the bottom).
control_box() { grep "^$1 " "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-; }
read -r _ _ list_w list_h <<<"$(control_box 1001)"
read -r _ _ grid_w grid_h <<<"$(control_box 1002)"
read -r insert_x _ _ _ <<<"$(control_box 1003)"
read -r _ find_y _ _ <<<"$(control_box 1004)"
xdotool windowsize "$gallery" 900 600
grown() {
  local w h x y lw lh
  read -r _ _ lw lh <<<"$(control_box 1001)"
  [ "$lw" -eq "$list_w" ] && [ "$lh" -gt "$list_h" ] || return 1
  read -r _ _ w h <<<"$(control_box 1002)"
  read -r x _ _ _ <<<"$(control_box 1003)"
  read -r _ y _ _ <<<"$(control_box 1004)"
  [ "$w" -gt "$grid_w" ] && [ "$h" -gt "$grid_h" ] && [ "$x" -gt "$insert_x" ] && [ "$y" -gt "$find_y" ]
}
wait_until 10 grown || fail "the gallery's controls do not follow its size: $(cat "$work/dialog.txt")"
press_control 1004
find_window '^Find Clip$' 10 >/dev/null || fail "no Find Clip dialog"
wait_until 10 dialog_control_shown 1021 || fail "Find Clip reports no keyword box"
click_control 1021
xdotool type --delay 40 "sign"
press_control 1 # Find
wait_window_gone '^Find Clip$' || fail "Find Clip is still open"
results="$XDG_DATA_HOME/vivadov/ClipArt Etc/(Results of Last Find)/(Results of Last Find).tbl"
wait_until 10 test -s "$results" || fail "no results file in the user's data folder"
[ "$(head -n 1 "$results")" = 2 ] || fail "the results are not the two signs: $(cat "$results")"
grep -q '/ClipArt/Signs/stop sign.png$' "$results" || fail "the stop sign is not found: $(cat "$results")"
gallery_red() {
  shot "$gallery" "$work/gallery.png" && [ "$(colour_share "$work/gallery.png" '#FF0000')" != 0 ]
}
wait_until 10 gallery_red || fail "the gallery does not show the stop sign"
click_control 2 # Close
wait_window_gone '^Clip Art Organizer$' || fail "the gallery is still open"
data_unchanged || fail "the data folder changed"
echo "PASS"
