#!/usr/bin/env bash
# The New Page Wizard with "Vivadov Theme 1", on a data folder that may not
# be written: the new page starts from the theme's sample page, Ctrl+S
# asks where to save it, the page holds the theme's style, its background
# is a copy of that theme's picture beside it (not another theme's), and
# Chromium shows its pictures. No file of the data folder changed.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
. "$src/tests/scripts/lib/browser.sh"
. "$src/tests/scripts/lib/wizard.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
command -v chromium >/dev/null || { echo "chromium is not installed: run tools/install-deps.sh"; exit 1; }
read_only_data
start_blue_page '<p>Hello world</p>'

# --- A page with a theme: the sample page it starts from stays the program's
start_wizard "Themed Page"
# Step 1 to step 4: the theme list (Blank, Default Theme, Vivadov Theme 1, ...).
next_steps 3
wait_until 10 dialog_control_shown 1659 || fail "no theme list on step 4"
choose_first_row 1659
xdotool key Down Down
shot "$wizard" "$work/step4.png"
next_steps 1
finish_wizard
wait_until 10 untitled || fail "the themed page is not \"Untitled\": $(xdotool getwindowname "$win")"
# Ctrl+S on the new page asks where to write it (save_new_with_ctrl_s fails
# without a file chooser).
save_new_with_ctrl_s "$win" "$work/themed.htm"
wait_until 20 test -s "$work/themed.htm" || fail "Ctrl+S did not save the themed page"
page=$(tr -d '\r\n' <"$work/themed.htm")
grep -qi '<title>Themed Page</title>' <<<"$page" || fail "the themed page lost its title: $page"
grep -qi 'RazAdi_style' <<<"$page" || fail "the themed page has no theme style: $page"
grep -qi 'Theme Sample' <<<"$page" || fail "the themed page does not start from the sample page: $page"
browser_shows_all "$work/themed.htm" 2
# The theme's pictures are copied beside the page: a published copy of it
# names nothing of the program's folder.
grep -q 'program-data' "$work/themed.htm" && fail "the themed page names the program's folder: $page"
# The background is the chosen theme's picture, not the Default Theme's.
background=$(grep -oiE '<body[^>]*background="[^"]*"' <<<"$page" | sed -E 's/.*background="([^"]*)".*/\1/I')
[ -n "$background" ] || fail "the themed page has no background picture: $page"
cmp -s "$work/$background" "$work/program-data/Theme/background1.png" ||
  fail "the background $background beside the page is not Vivadov Theme 1's picture"
echo "the page's background $background is Vivadov Theme 1's picture"

data_unchanged
echo "PASS"
