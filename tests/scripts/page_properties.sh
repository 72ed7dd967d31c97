#!/usr/bin/env bash
# The page's own dialogs in the running editor, on a blue page. Insert >
# Meta... with the name "keywords" and the contents "sun, rain", OK. Edit >
# Page Properties...: its preview shows the page's blue; the title
# "Weather", the sound "tune.mid" and the loop's up arrow twice (3), OK.
# Ctrl+S writes the META as the HEAD's last child, the title, a BGSOUND of
# SRC "tune.mid" and LOOP "3", the BODY's colours as they were and no LINK.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page '<p>Hello world</p>'

# type_into ID TEXT: replaces the text of the dialog's control.
type_into() {
  click_control "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 60 "$2"
}

menu_choose "$win" Insert "Meta..."
find_window '^Insert Meta$' 10 >/dev/null || fail "no Insert Meta dialog"
wait_until 10 dialog_control_shown 1801 || fail "the dialog reports no name field"
type_into 1801 keywords
type_into 1802 "sun, rain"
click_control 1 # OK
park_pointer
wait_window_gone '^Insert Meta$' || fail "Insert Meta is still open"

rm -f "$work/dialog.txt"
menu_choose "$win" Edit "Page Properties..."
dialog=$(find_window '^Page Properties$' 10) || fail "no Page Properties dialog"
wait_until 10 dialog_control_shown 2258 || fail "the dialog reports no loop arrows"
# The preview (1020) shows the page's background colour.
read -r px py pw ph <<<"$(grep '^1020 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
preview_blue() {
  import -window root -crop "$((pw - 8))x$((ph - 8))+$((px + 4))+$((py + 4))" +repage "$work/preview.png"
  [ "$(colour_share "$work/preview.png" '#3366CC')" = 1 ]
}
wait_until 10 preview_blue || fail "the preview does not show the page's blue"
type_into 1012 Weather
type_into 2254 tune.mid
# The loop's up arrow, twice: the arrows (2258) lie side by side (GTK's
# "-" then "+") or stacked ("+" on top).
read -r ax ay aw ah <<<"$(grep '^2258 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
if [ "$aw" -gt "$ah" ]; then up="$((ax + aw * 3 / 4)) $((ay + ah / 2))"; else up="$((ax + aw / 2)) $((ay + ah / 4))"; fi
for _ in 1 2; do
  click_at $up
  sleep 0.3
done
click_control 1 # OK
park_pointer
wait_window_gone '^Page Properties$' || fail "Page Properties is still open"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
page=$(tr -d '\r\n' <"$work/page.htm")
echo "saved: $page"
head=$(sed -e 's/.*<head>//I' -e 's/<\/head>.*//I' <<<"$page")
grep -qiE '<meta name="keywords" content="sun, rain">$' <<<"$head" ||
  fail "the META is not the HEAD's last child: $head"
grep -qi '<title>Weather</title>' <<<"$head" || fail "the title is not written: $head"
grep -qiE '<bgsound src="tune.mid" loop="3">' <<<"$page" || fail "no BGSOUND of tune.mid looping 3 times"
body_tag=$(grep -oiE '<body[^>]*>' <<<"$page")
[ "$body_tag" = '<BODY BGCOLOR="#3366CC" TEXT="#FFFFFF">' ] ||
  [ "$(tr a-z A-Z <<<"$body_tag")" = '<BODY BGCOLOR="#3366CC" TEXT="#FFFFFF">' ] ||
  fail "the BODY changed: $body_tag"
echo "PASS"
