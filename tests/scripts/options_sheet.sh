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
sleep 1
shot "$win" "$work/source.png"
g0=$(ppm "$work/source.png" '#00FF00')
b0=$(ppm "$work/source.png" '#0000FF')
echo "source tags (ppm): green $g0, blue $b0"
[ "$g0" -gt 100 ] || fail "the kept tag colour does not show"

# Tools > Option..., HTML Source, Reset, then OK (the sheet's last button).
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 268)) $((Y + 12)) click 1
sleep 1
xdotool mousemove $((X + 296)) $((Y + 62)) click 1
sheet=$(find_window '^Options$' 10) || fail "no Options sheet"
sleep 0.5
press "$sheet" alt+h
sleep 0.3
xdotool key --clearmodifiers alt+r
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove $((X + WIDTH - 45)) $((Y + HEIGHT - 25))
sleep 0.3
xdotool click 1
sleep 1.5
park_pointer
xdotool search --all --onlyvisible --pid "$pid" --name '^Options$' >/dev/null 2>&1 && fail "the sheet is still open"
shot "$win" "$work/recoloured.png"
g=$(ppm "$work/recoloured.png" '#00FF00')
b=$(ppm "$work/recoloured.png" '#0000FF')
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
