#!/usr/bin/env bash
# The Thumbnail Wizard over a folder that holds a picture of the user's
# under a thumbnail's name: a.png, b.png and an unrelated small_a.png.
# The folder's pictures taken with "All >>", Next, Finish: the question
# about small_a.png says what each answer does, and Enter answers No,
# which keeps the user's picture and uses it as a.png's thumbnail; b.png
# gets a new thumbnail.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
pics=$work/pics
mkdir -p "$pics"
convert -size 160x120 xc:orange "$pics/a.png" || fail "ImageMagick cannot make a picture"
convert -size 240x80 xc:green "$pics/b.png" || fail "ImageMagick cannot make a picture"
convert -size 30x30 xc:blue "$pics/small_a.png" || fail "ImageMagick cannot make a picture"
mine=$(md5sum <"$pics/small_a.png")
start_blue_page '<p>Pictures:</p>'
press "$win" ctrl+End

rm -f "$work/dialog.txt"
menu_choose "$win" Tools "Thumbnail Wizard..."
wizard=$(find_window '^Thumbnail Wizard$' 20) || fail "no Thumbnail Wizard"
wait_until 10 dialog_control_shown 12324 || fail "step 1 reports no Next button"
press_control 12324
wait_until 10 dialog_control_shown 1414 || fail "step 2 reports no file name box"
# The folder typed opens the picture tree at it; "All >>" takes its
# pictures.
replace_field 1414 "$pics"
xdotool key Return
folder="Computer|File%20System|${pics#/}"
folder=${folder//\//|}
wait_item 1411 "$folder"
click_item 1411 "$folder"
take_all() {
  click_control 1416
  park_pointer
  wait_until 2 dialog_control_shown "row:1410:small_b.png"
}
wait_until 20 take_all || fail "the folder's pictures are not listed after All >>"
dialog_control_shown "row:1410:small_a.png" || fail "a.png is not listed with the thumbnail small_a.png"
press_control 12324
wait_until 10 dialog_control_shown 12325 || fail "step 3 reports no Finish button"
press_control 12325
wait_window_gone '^Thumbnail Wizard$' 20 || fail "the wizard stays open after Finish"

question=$(find_window '^Overwrite Existing File...$' 30) || fail "no question about small_a.png"
shot_settled "$question" "$work/question.png"
# Enter keeps the user's picture.
press "$question" Return
wait_window_gone '^Overwrite Existing File...$' 10 || fail "the question stays after Enter"
wait_window_gone '^Thumbnail Creation$' 30 || fail "Thumbnail Creation stays open"
[ "$(md5sum <"$pics/small_a.png")" = "$mine" ] || fail "Enter replaced the user's small_a.png"
wait_until 20 test -f "$pics/small_b.png" || fail "no thumbnail of b.png"

# The table of pictures shows the kept picture as a.png's thumbnail.
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
grep -qiE '<a href="pics/a.png"><img src="pics/small_a.png"' <<<"$body" ||
  fail "the kept small_a.png is not a.png's thumbnail in the table"
grep -qiE '<a href="pics/b.png"><img src="pics/small_b.png"' <<<"$body" ||
  fail "b.png's thumbnail is not in the table"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo "PASS"
