#!/usr/bin/env bash
# A page made sunny from start to end in the running editor. Edit > Page
# Properties...: the title "Sunny" and the yellow cell of the Background
# palette, whose colour the dialog's preview takes at once; OK: the page
# area turns yellow. Insert > Date and Time..., the first entry, OK. Ctrl+S
# writes the TITLE "Sunny", BGCOLOR="#FFFF00" and a RAZADI of TYPE
# "DATE TIME" holding today's date as the first entry gave it, and no LINK
# or TEXT on the BODY.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
printf '<html><head><title>Rain</title></head><body bgcolor="#3366CC"><p>Weather: </p></body></html>\n' \
  >"$work/page.htm"
open_blue_page

menu_choose "$win" Edit "Page Properties..."
find_window '^Page Properties$' 10 >/dev/null || fail "no Page Properties dialog"
wait_until 10 dialog_control_shown 1013 || fail "the dialog reports no Background button"
click_control 1012
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 Sunny
click_control 1013 # the Background palette
click_palette_cell '#FFFF00'
# The preview (1020) turns yellow with the button.
read -r px py pw ph <<<"$(grep '^1020 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
preview_yellow() {
  import -window root -crop "$((pw - 8))x$((ph - 8))+$((px + 4))+$((py + 4))" +repage "$work/preview.png"
  [ "$(colour_share "$work/preview.png" '#FFFF00')" = 1 ]
}
wait_until 10 preview_yellow || fail "the preview does not follow the Background button"
click_control 1 # OK
park_pointer
wait_window_gone '^Page Properties$' || fail "Page Properties is still open"
share=$(wait_colour "$win" '#FFFF00' 0.3) || fail "the page area does not turn yellow ($share)"
echo "the page is yellow ($share of the window)"

# Insert > Date and Time..., the first entry of its list (30163).
rm -f "$work/dialog.txt"
menu_choose "$win" Insert "Date and Time..."
find_window '^Date and Time$' 10 >/dev/null || fail "no Date and Time dialog"
wait_until 10 dialog_control_shown 30163 || fail "the dialog reports no list of formats"
read -r lx ly lw lh <<<"$(grep '^30163 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
click_at $((lx + lw / 2)) $((ly + 10)) # the first entry
sleep 0.3
click_control 1 # OK
park_pointer
wait_window_gone '^Date and Time$' || fail "Date and Time is still open"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
page=$(tr -d '\r\n' <"$work/page.htm")
echo "saved: $page"
grep -qi '<title>Sunny</title>' <<<"$page" || fail "the title is not Sunny"
body_tag=$(grep -oiE '<body[^>]*>' <<<"$page")
grep -q 'BGCOLOR="#FFFF00"' <<<"$(tr a-z A-Z <<<"$body_tag")" || fail "the BODY is not yellow: $body_tag"
grep -qiE ' (link|text)=' <<<"$body_tag" && fail "the BODY got colours of its own: $body_tag"
stamp=$(grep -oiE 'TYPE="DATE TIME"[^>]*-->[^<]+' <<<"$page" | sed 's/.*-->//')
[ -n "$stamp" ] || fail "no RAZADI of TYPE DATE TIME with a text"
today=$(date +%x)
echo "the date written: $stamp (today: $today)"
[ "$stamp" = "$today" ] || fail "the RAZADI holds $stamp, not the first entry $today"
echo "PASS"
