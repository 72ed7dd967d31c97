#!/usr/bin/env bash
# Insert > Thumbnail... in the running editor, on a page beside a picture
# of 1000 x 100 pixels: the original's name typed and left (the thumbnail
# name is proposed beside it), OK. The thumbnail file is 190 x 19 pixels
# (192 pixels make 19 percent), and Ctrl+S writes the thumbnail inside a
# link to the original.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
convert -size 1000x100 xc:'#FF8000' "$work/photo.png" || fail "convert cannot make the picture"
[ "$(identify -format '%wx%h' "$work/photo.png")" = "1000x100" ] || fail "the picture has another size"
start_blue_page "<p>Hello</p>"
press "$win" ctrl+End

rm -f "$work/dialog.txt"
menu_choose "$win" Insert "Thumbnail..."
find_window '^Insert Thumbnail$' 20 >/dev/null || fail "no Insert Thumbnail dialog"
wait_until 10 dialog_control_shown 1101 || fail "the dialog reports no original box"
replace_field 1101 "$work/photo.png"
# Leaving the box for "Preview" takes the original; the preview box then
# shows the orange picture.
click_control 1108
dialog=$(find_window '^Insert Thumbnail$' 5) || fail "Insert Thumbnail is gone"
share=$(wait_colour "$dialog" '#FF8000' 0.005) || fail "the preview does not show the original ($share)"
shot_settled "$dialog" "$work/dialog.png"
press_control 1
wait_window_gone '^Insert Thumbnail$' 20 || fail "Insert Thumbnail stays open after OK"
[ -f "$work/small_photo.jpg" ] || fail "no thumbnail file"
size=$(identify -format '%wx%h' "$work/small_photo.jpg")
[ "$size" = "190x19" ] || fail "the thumbnail is $size, not 190x19"
shot_settled "$win" "$work/after.png"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
grep -qiE '<a href="photo.png"><img src="small_photo.jpg"' <<<"$body" ||
  fail "no thumbnail linked to its original"
echo "PASS"
