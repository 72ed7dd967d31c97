#!/usr/bin/env bash
# The Options sheet in the running editor. A tag colour kept in the
# settings (green) colours the source view's tags; Tools > Option..., the
# HTML Source page's Reset and OK while the source shows recolour it at
# once (blue, the default); the program keeps that colour at exit.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
conf=$work/config/vivadov/vivadov.conf
green=33619712 # the palette colour 0, 255, 0 as the settings keep it
blue=50266112  # 0, 0, 255: the default tag colour
printf '[Source]\nTagColor=%s\n' "$green" >>"$conf"
start_blue_page '<p align="center">Hello world</p>'

# ppm PICTURE COLOUR: the pixels per million near the colour (text is
# drawn smoothed, so few pixels have the exact colour).
ppm() {
  convert "$1" -alpha off -fuzz 25% -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
    -format '%[fx:int(mean * 1000000)]' info: 2>/dev/null
}

press "$win" ctrl+e
# tags_green: the source shows, its tags in the kept colour.
tags_green() {
  shot "$win" "$work/source.png"
  g0=$(ppm "$work/source.png" '#00FF00')
  [ "$g0" -gt 100 ]
}
wait_until 15 tags_green
b0=$(ppm "$work/source.png" '#0000FF')
echo "source tags (ppm): green $g0, blue $b0"
[ "$g0" -gt 100 ] || fail "the kept tag colour does not show"

# Tools > Option..., HTML Source, Reset, then OK (the sheet's last button).
menu_choose "$win" Tools "Option..."
sheet=$(find_window '^Options$' 10) || fail "no Options sheet"
shot_settled "$sheet" "$work/sheet.png" || fail "the sheet does not settle"
press "$sheet" alt+h
shot_settled "$sheet" "$work/sheet.png" || fail "the sheet does not settle on its HTML Source page"
xdotool key --clearmodifiers alt+r
shot_settled "$sheet" "$work/sheet.png" || fail "the sheet does not settle after Reset"
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove $((X + WIDTH - 45)) $((Y + HEIGHT - 25)) click 1
park_pointer
wait_window_gone '^Options$' || fail "the sheet is still open"
# tags_blue: the source shows its tags recoloured.
tags_blue() {
  shot "$win" "$work/recoloured.png"
  b=$(ppm "$work/recoloured.png" '#0000FF')
  [ "$b" -gt $((b0 + 100)) ]
}
wait_until 15 tags_blue
g=$(ppm "$work/recoloured.png" '#00FF00')
echo "after OK (ppm): green $g, blue $b"
[ "$b" -gt $((b0 + 100)) ] || fail "the source is not recoloured"
[ "$g" -lt $((g0 / 4)) ] || fail "the old tag colour still shows"

# The colour is kept for the next run.
kill -TERM "$pid"
for _ in $(seq 1 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "vivadov did not end after SIGTERM"
pid=
grep -q "^TagColor=$blue$" "$conf" || fail "the tag colour is not kept: $(grep -A8 '^\[Source\]' "$conf")"
echo "PASS"
