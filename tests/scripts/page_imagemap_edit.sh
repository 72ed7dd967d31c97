#!/usr/bin/env bash
# Drawing a hot spot in the running editor: a click selects the page's
# picture, Edit > Image > Rectangle Map, and a drag across the picture
# shows the rectangle as it is drawn; at the release the Hyperlink dialog
# asks for the link and the new hot spot's outline shows over the
# picture. page2.htm typed there, OK and Ctrl+S write a MAP with that one
# AREA (SHAPE RECT, COORDS relative to the picture, HREF page2.htm) and
# the picture's USEMAP naming the MAP. A double click inside the hot spot
# then opens the Hyperlink dialog on its link, which OK changes.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS="$work/dialog.txt"
convert -size 120x90 xc:'#FFCC00' "$work/pic.gif"
cat >"$work/page.htm" <<'PAGE'
<html><body bgcolor="#3366CC" text="#FFFFFF">
<p><img src="pic.gif" width="120" height="90"> beside</p>
</body></html>
PAGE
open_blue_page

# The picture's left top in the window: the page's lines start 10 pixels
# in from the page's blue.
read -r _ _ bx by <<<"$(page_box "$work/shot.png")"
ix=$((bx + 10))
iy=$((by + 10))
colour=$(convert "$work/shot.png" -crop "1x1+$((ix + 100))+$((iy + 10))" +repage -format '%[hex:p{0,0}]' info:)
[ "${colour:0:6}" = "FFCC00" ] || fail "the picture does not show: $colour at its place"

# other SHOT X Y W H: the share of that box (from the picture's left top)
# that is not the picture's yellow: an outline drawn over it.
other() {
  convert "$1" -crop "${4}x${5}+$((ix + $2))+$((iy + $3))" +repage -alpha off -fill white -opaque '#FFCC00' \
    -fill black +opaque white -negate -format '%[fx:mean]' info:
}
# The left edge of the rectangle dragged from (20,15) to (80,60), halfway
# down, and a spot inside it away from its centre mark.
edge() { other "$1" 18 30 5 10; }
inside() { other "$1" 30 20 8 8; }
# wait_edge MIN: screenshots for up to 8 s until the edge's share is at
# least MIN (left in now).
wait_edge() {
  local until=$((SECONDS + 8))
  while [ "$SECONDS" -lt "$until" ]; do
    shot "$win" "$work/shot.png"
    now=$(edge "$work/shot.png")
    awk -v s="$now" -v m="$1" 'BEGIN { exit !(s >= m) }' && return 0
    sleep 0.2
  done
  return 1
}

# A click on the picture selects it.
xdotool mousemove --window "$win" $((ix + 100)) $((iy + 80))
sleep 0.3
xdotool click 1
sleep 0.5
now=$(edge "$work/shot.png")
[ "$now" = 0 ] || fail "something shows where the rectangle goes before it is drawn ($now)"

# Edit > Image > Rectangle Map: the Image submenu is opened with Right.
menu_open "$win" "Edit"
menu_highlight_item "Edit" "Image"
menu_press Right
menu_is_open "Edit > Image" || fail "Edit > Image did not open (open: $(menus_open | tr '\n' ' '))"
menu_highlight_item "Edit > Image" "Rectangle Map"
xdotool key --clearmodifiers Return
wait_until 10 menu_none_open || fail "the menus stay open after Rectangle Map"

# The drag: the rectangle shows while the button is held.
xdotool mousemove --window "$win" $((ix + 20)) $((iy + 15))
sleep 0.2
xdotool mousedown 1
for i in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$win" $((ix + 20 + 60 * i / 8)) $((iy + 15 + 45 * i / 8))
  sleep 0.05
done
wait_edge 0.2 || fail "the rectangle does not show while it is drawn ($now)"
echo "drawing: $now"
xdotool mouseup 1

# The Hyperlink dialog: page2.htm into its URL field.
find_window '^Hyperlink$' 20 >/dev/null || fail "no Hyperlink dialog after the drag"
wait_until 10 dialog_control_shown 1330 || fail "the Hyperlink dialog has no URL field"
click_control 1330
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "page2.htm"
sleep 0.3
click_control 1 # OK
wait_window_gone '^Hyperlink$' || fail "the Hyperlink dialog stays open after OK"

# The new hot spot's outline shows over the still selected picture, its
# inside stays the picture's.
park_pointer
wait_edge 0.2 || fail "the new hot spot's outline does not show ($now)"
echo "drawn: $now"
[ "$(inside "$work/shot.png")" = 0 ] || fail "the hot spot's inside is drawn over"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(tr -d '\r\n' <"$work/page.htm")
grep -qiE '<map name="[^"]+">[[:space:]]*<area shape="RECT" [^>]*coords="20,15,80,60"[^>]*>[[:space:]]*</map>' <<<"$body" ||
  fail "the saved page lacks the map with its rectangle: $(cat "$work/page.htm")"
name=$(sed -nE 's/.*<map name="([^"]+)">.*/\1/p' <<<"$body")
grep -q "<area [^>]*href=\"page2.htm\"" <<<"$body" || fail "the area has no link to page2.htm: $body"
grep -q "<img [^>]*usemap=\"#$name\"" <<<"$body" || fail "the picture does not use the map $name: $body"
[ "$(grep -o '<area' <<<"$body" | wc -l)" = 1 ] || fail "more than one area: $body"
echo "drawn and linked: $body"

# A double click inside the hot spot opens its link: the Hyperlink dialog
# shows page2.htm (copied from its URL field); page3.htm typed there, OK
# and Ctrl+S change that AREA's link, and the picture gets none.
rm -f "$work/dialog.txt"
xdotool mousemove --window "$win" $((ix + 50)) $((iy + 40))
sleep 0.2
xdotool click --repeat 2 --delay 80 1
find_window '^Hyperlink$' 20 >/dev/null || fail "no Hyperlink dialog after a double click on the hot spot"
wait_until 10 dialog_control_shown 1330 || fail "the Hyperlink dialog has no URL field"
click_control 1330
xdotool key --clearmodifiers ctrl+a ctrl+c
copied() { xclip -o -selection clipboard 2>/dev/null; }
shows_link() { [ "$(copied)" = "page2.htm" ]; }
wait_until 10 shows_link || fail "the Hyperlink dialog does not show the hot spot's link: $(copied)"
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "page3.htm"
sleep 0.3
click_control 1 # OK
wait_window_gone '^Hyperlink$' || fail "the Hyperlink dialog stays open after OK"
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page again"
body=$(tr -d '\r\n' <"$work/page.htm")
grep -q "<area [^>]*href=\"page3.htm\"" <<<"$body" || fail "the area's link did not change: $body"
[ "$(grep -o '<area' <<<"$body" | wc -l)" = 1 ] || fail "more than one area: $body"
! grep -qi "<a " <<<"$body" || fail "the picture got a link of its own: $body"
echo "ok"
exit 0
