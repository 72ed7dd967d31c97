#!/usr/bin/env bash
# Table Properties in the running editor, on a page with a 3x3 table of
# BORDER 1. A click in a cell, then the right-click menu's Table > Table
# Properties opens the dialog; border 6, "Set backgro&und" and the
# palette's red cell, then OK: the table shows red with a border at least
# 6 pixels wide. Ctrl+S writes BORDER 6 and BGCOLOR #FF0000; Ctrl+Z and
# Ctrl+S write BORDER 1 again.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
row='<tr><td>alpha</td><td>beta</td><td>gamma</td></tr>'
start_blue_page "<p>Prices</p><table border=\"1\" width=\"400\">$row$row$row</table><p>end</p>"

read -r w h x y <<<"$(text_box "$work/shot.png")"
mapfile -t rows < <(text_rows "$work/shot.png")
[ "${#rows[@]}" -ge 4 ] || fail "expected the text and three table rows, saw: ${rows[*]}"
read -r top bottom <<<"${rows[1]}"
mapfile -t words < <(band_spans "$work/shot.png" "$x" "$top" "$w" $((bottom - top + 1)))
read -r left right <<<"${words[0]}"
cx=$(((left + right) / 2))
cy=$(((top + bottom) / 2))
xdotool mousemove --window "$win" "$cx" "$cy" click 1
park_pointer

# The right-click menu's Table submenu, then Table Properties.
xdotool mousemove --window "$win" "$cx" "$cy" click 3
wait_until 10 menu_is_open popup || fail "no context menu (open: $(menus_open | tr '\n' ' '))"
menu_highlight_item popup "Table"
xdotool key --clearmodifiers Right
wait_until 5 menu_is_open "popup > Table" || fail "no Table submenu (open: $(menus_open | tr '\n' ' '))"
submenu="popup > Table"
menu_highlight_item "$submenu" "Table Properties"
xdotool key --clearmodifiers Return
wait_until 10 menu_none_open || fail "the menus stay open"
park_pointer

dialog=$(find_window '^Table Properties$' 10) || fail "no Table Properties dialog"
wait_until 10 dialog_control_shown 1032 || fail "the dialog reports no border field"
click_control 1032
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 "6"
click_control 1947 # Set background: the colour choice
click_control 1013 # the colour's palette
# red_cell: "width height x y" of the screen's #FF0000 (the palette's red
# cell once the palette shows).
red_cell() {
  import -window root "$work/palette.png"
  convert "$work/palette.png" -alpha off -fill black +opaque '#FF0000' -fill white \
    -opaque '#FF0000' -trim -format '%w %h %X %Y' info: | tr -d '+'
}
palette_shown() {
  read -r rw rh rx ry <<<"$(red_cell)"
  [ "${rw:-0}" -gt 4 ] && [ "${rw:-0}" -lt 60 ]
}
wait_until 10 palette_shown || fail "no red palette cell on the screen (${rw:-?}x${rh:-?})"
cell="$rw $rh $rx $ry"
click_at $((rx + rw / 2)) $((ry + rh / 2))
palette_gone() { [ "$(red_cell)" != "$cell" ]; }
wait_until 10 palette_gone || fail "the palette stays open"
click_control 1 # OK
park_pointer
wait_window_gone '^Table Properties$' || fail "the dialog is still open"

# The table shows red; left of the red, up to the page's blue, lies the
# border: at least 6 pixels of neither.
red_box() {
  shot "$win" "$work/after.png"
  read -r bw bh bx by <<<"$(convert "$work/after.png" -alpha off -fill black +opaque '#FF0000' -fill white \
    -opaque '#FF0000' -trim -format '%w %h %X %Y' info: | tr -d '+')"
  [ "${bw:-0}" -gt 100 ] && [ "${bh:-0}" -gt 30 ]
}
wait_until 10 red_box || fail "the table does not show red (${bw:-?}x${bh:-?})"
mid=$((by + bh / 2))
border=0
for ((i = bx - 1; i > bx - 40 && i >= 0; i--)); do
  colour=$(convert "$work/after.png" -alpha off -crop "1x1+$i+$mid" +repage -format '%[hex:p{0,0}]' info:)
  [ "${colour:0:6}" = "3366CC" ] && break
  border=$((border + 1))
done
echo "red table ${bw}x$bh at $bx,$by; border $border px"
[ "$border" -ge 6 ] || fail "the border is $border pixels wide"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm")
echo "saved: $body"
grep -qiE '<table [^>]*border="?6"?' <<<"$body" || fail "no BORDER 6"
grep -qiE '<table [^>]*bgcolor="?#FF0000"?' <<<"$body" || fail "no BGCOLOR #FF0000"

press "$win" ctrl+z
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not save after Undo"
body=$(saved_body "$work/page.htm")
echo "after Undo: $body"
grep -qiE '<table [^>]*border="?1"?[ >]' <<<"$body" || fail "Undo does not give BORDER 1 back"
grep -qi 'bgcolor' <<<"$body" && fail "the colour stays after Undo"
echo "PASS"
