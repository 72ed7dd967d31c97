#!/usr/bin/env bash
# Customize Theme in the running editor, reached through Format > Theme...
# and "&Modify" on "Default Theme": the dialog lists the theme's items, and
# its preview browser (4096) shows the design page with the theme's blue
# headings. The name "Blue" and "&Save": the user's Theme folder
# ($XDG_DATA_HOME/vivadov/Theme) gets a theme.rud that ends with the
# section "[Blue]" and its entry naming custom0.css, and custom0.css with
# the theme's rules; the data folder is unchanged. OK closes the dialog.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
read_only_data
start_blue_page '<p>Hello world</p>'

# The Theme Properties dialog's "&Modify" button.
modify=1775

# type_into ID TEXT: replaces the text of the dialog's control.
type_into() {
  click_control "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 60 "$2"
}

menu_choose "$win" Format "Theme..."
find_window '^Theme Properties$' 10 >/dev/null || fail "no Theme Properties dialog"
wait_until 10 dialog_control_shown "$modify" || fail "Theme Properties reports no Modify button"
read -r mx my <<<"$(dialog_control "$modify")"
rm -f "$work/dialog.txt"
click_at "$mx" "$my"
find_window '^Customize Theme$' 10 >/dev/null || fail "no Customize Theme dialog"
wait_until 10 dialog_control_shown 2265 || fail "the dialog reports no theme items"
wait_until 10 dialog_control_shown 4096 || fail "the dialog shows no preview browser"

# The preview shows the design page's headings in the default theme's blue.
read -r bx by bw bh <<<"$(grep '^4096 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
preview_blue() {
  import -window root -crop "${bw}x${bh}+${bx}+${by}" +repage "$work/preview.png"
  [ "$(colour_share "$work/preview.png" '#3366CC')" != 0 ]
}
wait_until 20 preview_blue || fail "the preview does not show the theme's blue headings"

type_into 2264 Blue
click_control 2268 # Save
user=$XDG_DATA_HOME/vivadov/Theme
wait_until 10 test -s "$user/custom0.css" || fail "Save wrote no custom0.css in $user"
tail -c 100 "$user/theme.rud" | grep -q $'\[Blue\]\r$' || fail "theme.rud has no section [Blue]: $(tail -n 3 "$user/theme.rud")"
[ "$(tail -n 1 "$user/theme.rud")" = $'RazAdi_style\tcustom0.css\t""\r' ] ||
  fail "theme.rud does not end with Blue's entry: $(tail -n 1 "$user/theme.rud" | od -c | head -3)"
grep -q 'h1{color: #3366CC}' "$user/custom0.css" || fail "custom0.css lacks the theme's rules: $(cat "$user/custom0.css")"
click_control 1 # OK
park_pointer
wait_window_gone '^Customize Theme$' || fail "Customize Theme is still open"
data_unchanged
echo "PASS"
