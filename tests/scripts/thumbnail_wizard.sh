#!/usr/bin/env bash
# Tools > Thumbnail Wizard in the running editor, on a page with two
# pictures: step 1 with a width of 100 pixels, step 2 with one picture
# typed into the file name box and one taken from the picture tree, step 3
# as it proposes, Finish. The thumbnails are made beside the pictures at 100
# pixels, the page's pictures show them linked to the originals, and the
# saved page holds the table of pictures.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
# The pictures in a folder of their own, which holds no other folder.
pics=$work/pics
mkdir -p "$pics"
convert -size 160x120 xc:orange "$pics/one.jpg" || fail "ImageMagick cannot make a picture"
convert -size 240x80 xc:green "$pics/two.png" || fail "ImageMagick cannot make a picture"
start_blue_page '<p>Two pictures: <img src="pics/one.jpg"> <img src="pics/two.png"></p>'
press "$win" ctrl+End

rm -f "$work/dialog.txt"
menu_choose "$win" Tools "Thumbnail Wizard..."
find_window '^Thumbnail Wizard$' 20 >/dev/null || fail "no Thumbnail Wizard"
wait_until 10 dialog_control_shown 1401 || fail "step 1 reports no prefix field"
replace_field 1402 100
press_control 12324
wait_until 10 dialog_control_shown 1414 || fail "step 2 reports no file name box"
# one.jpg typed; then the folder typed opens the picture tree at it, and
# two.png is taken from the tree with ">>".
replace_field 1414 "$pics/one.jpg"
xdotool key Return
wait_until 10 dialog_control_shown "row:1410:$pics/onesmall_.jpg" || fail "the typed one.jpg is not listed"
replace_field 1414 "$pics"
xdotool key Return
folder="Computer|File%20System|${pics#/}"
folder=${folder//\//|}
wait_item 1411 "$folder"
# From the folder the keys go in (Right opens a closed folder, else moves
# to its first item; on a file it does nothing) down to two.png.
click_item 1411 "$folder"
sleep 0.3
for key in Right Right Down; do
  xdotool key "$key"
  sleep 0.3
done
# ">>" (pressed again while the tree's choice is still on its way: a
# picture is listed once).
take_from_tree() {
  click_control 1417
  park_pointer
  wait_until 2 dialog_control_shown "row:1410:small_two.png"
}
wait_until 20 take_from_tree || fail "two.png is not listed after >>"
shot "$(find_window '^Thumbnail Wizard$' 5)" "$work/step2.png"
press_control 12324
wait_until 10 dialog_control_shown 12325 || fail "step 3 reports no Finish button"
press_control 12325
wait_window_gone '^Thumbnail Wizard$' 20 || fail "the wizard stays open after Finish"
wait_window_gone '^Thumbnail Creation$' 30 || fail "Thumbnail Creation stays open"
wait_until 20 test -f "$pics/onesmall_.jpg" || fail "no thumbnail of one.jpg"
wait_until 20 test -f "$pics/small_two.png" || fail "no thumbnail of two.png"
[ "$(identify -format '%wx%h' "$pics/onesmall_.jpg")" = "100x75" ] || fail "onesmall_.jpg is not 100 x 75"
[ "$(identify -format '%wx%h' "$pics/small_two.png")" = "100x33" ] || fail "small_two.png is not 100 x 33"
shot_settled "$win" "$work/page.png"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
grep -qiE '<a href="pics/one.jpg"><img src="pics/onesmall_.jpg" width="100" height="75"' <<<"$body" ||
  fail "one.jpg is not shown by its thumbnail linked to it"
grep -qiE '<a href="pics/two.png"><img src="pics/small_two.png" width="100" height="33"' <<<"$body" ||
  fail "two.png is not shown by its thumbnail linked to it"
grep -qiE '<table border="1">.*Table of Pictures.*pics/onesmall_.jpg.*pics/small_two.png.*</table>' <<<"$body" ||
  fail "no table of pictures in the saved page"
echo "PASS"
