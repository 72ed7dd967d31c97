#!/usr/bin/env bash
# Themes and page layouts in the running editor, started on a blue page.
# Format > Theme...: "Vivadov Theme 2", "&Apply": the page looks different
# and Ctrl+S writes the theme's STYLE. File > New makes a blank page at
# once; the second File > New shows the sheet "New", whose Layout page
# lists the blank page first; choosing "Shop Front" makes its preview
# picture in the user's data folder; OK opens the shop page as "Untitled",
# and Ctrl+S asks where to save it. The data folder may not be written and
# stays as it was.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
. "$src/tests/scripts/lib/browser.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
read_only_data
start_blue_page '<p>Hello world</p>'
cp "$work/shot.png" "$work/before-theme.png"

# --- Format > Theme... -------------------------------------------------------
menu_choose "$win" Format "Theme..."
find_window '^Theme Properties$' 10 >/dev/null || fail "no Theme Properties dialog"
wait_until 10 dialog_control_shown 1774 || fail "the dialog reports no theme list"
click_control 1774
xdotool key --clearmodifiers Home Down Down
sleep 0.3
click_control 1 # Apply
park_pointer
wait_window_gone '^Theme Properties$' || fail "Theme Properties is still open"
shot_settled "$win" "$work/after-theme.png"
[ "$(compare -metric AE "$work/before-theme.png" "$work/after-theme.png" null: 2>&1 | cut -d' ' -f1)" != 0 ] ||
  fail "the page looks as before the theme"
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
grep -qi 'RazAdi_style' "$work/page.htm" || fail "no theme STYLE written: $(cat "$work/page.htm")"

# --- File > New, twice -------------------------------------------------------
first_title=$(xdotool getwindowname "$win")
title_changed() { [ "$(xdotool getwindowname "$win")" != "$first_title" ]; }
menu_choose "$win" File "New"
wait_until 10 title_changed || fail "the first File > New makes no blank page"
window_shown '^New$' && fail "the first File > New shows the sheet"
rm -f "$work/dialog.txt"
menu_choose "$win" File "New"
find_window '^New$' 10 >/dev/null || fail "the second File > New shows no sheet \"New\""
wait_until 10 dialog_control_shown 'item:2' || fail "the Layout page lists fewer than three layouts"
[ -s "$work/data/vivadov/Layout/fileIndex.tbl" ] || fail "no layout index in the user's folder"
head -n 3 "$work/data/vivadov/Layout/fileIndex.tbl" | grep -q '^normal.rud/normal.htm' ||
  fail "the blank layout is not first: $(head -n 4 "$work/data/vivadov/Layout/fileIndex.tbl")"
click_control 'item:2'
wait_until 10 test -s "$work/data/vivadov/Layout/Shop.png" || fail "no preview made for the shop layout"
click_control 5100 # OK
park_pointer
wait_window_gone '^New$' || fail "the sheet is still open"
untitled() { xdotool getwindowname "$win" | grep -q '^\*\?Untitled — '; }
wait_until 10 untitled || fail "the layout does not open as \"Untitled\": $(xdotool getwindowname "$win")"
# Ctrl+S asks where to write the new page (save_new_with_ctrl_s fails
# without a file chooser).
save_new_with_ctrl_s "$win" "$work/shop.htm"
wait_until 20 test -s "$work/shop.htm" || fail "Ctrl+S did not save the shop page"
grep -q 'mailto:shop@example.com' "$work/shop.htm" || fail "the shop page is not the layout's: $(cat "$work/shop.htm")"
browser_shows_all "$work/shop.htm" 0
data_unchanged
echo "PASS"
