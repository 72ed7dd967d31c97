#!/usr/bin/env bash
# A page opens with the caret blinking at the start of its first text: of
# screenshots taken over two blink periods, some show the caret and some do
# not, and they differ only in the caret's box, just left of the first
# letter on its line. When another window takes the focus the caret is
# gone: every screenshot then shows the page without it. On a long page a
# notch of the mouse wheel scrolls by three lines of text, not a few
# pixels.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Caret here.</p></body></html>\n' >"$work/page.htm"

# same A B: the two pictures are equal pixel for pixel.
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" = 0 ]; }
# box_of PICTURE COLOUR [FUZZ]: "width height x y" of the pixels of that
# colour (or near it).
box_of() {
  convert "$1" -alpha off -fuzz "${3:-0}%" -fill black +opaque "$2" -fill white -opaque "$2" -trim \
    -format '%w %h %X %Y' info: | tr -d '+'
}
# diff_box A B: "width height x y" of the pixels where A and B differ.
diff_box() {
  convert "$1" "$2" -compose difference -composite -threshold 0 -trim -format '%w %h %X %Y' info: | tr -d '+'
}
# shots PREFIX: 14 screenshots of the main window, 0.2 s apart (two blink
# periods and more).
shots() {
  local i
  for i in $(seq 1 14); do
    shot "$win" "$work/$1$i.png"
    sleep 0.2
  done
}

start_program "$work/page.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show ($share)"
timeout 10 xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 0.5

# 1. The caret blinks at the start of the first text.
shots on
with=
without=
for i in $(seq 2 14); do
  same "$work/on1.png" "$work/on$i.png" || { with=$work/on1.png; without=$work/on$i.png; break; }
done
[ -n "$with" ] || fail "no screenshot differs from the first: the caret does not blink"
read -r dw dh dx dy <<<"$(diff_box "$with" "$without")"
echo "caret box: ${dw}x${dh} at $dx,$dy"
# The caret shows the page under it inverted: the shot whose box holds
# less of the page's colour is the one with the caret.
blue_in_box() {
  convert "$1" -crop "${dw}x${dh}+$dx+$dy" +repage "$work/box.png"
  colour_share "$work/box.png" '#3366CC'
}
if awk -v a="$(blue_in_box "$with")" -v b="$(blue_in_box "$without")" 'BEGIN { exit !(a > b) }'; then
  t=$with
  with=$without
  without=$t
fi
[ "$dw" -le 3 ] && [ "$dh" -ge 8 ] && [ "$dh" -le 40 ] || fail "the screenshots differ in more than a caret: ${dw}x$dh"
# Every screenshot is one of the two pictures.
for i in $(seq 1 14); do
  same "$work/on$i.png" "$with" || same "$work/on$i.png" "$without" || fail "screenshot $i shows something else"
done
# The text's box (its light pixels on the page's blue), in the picture
# without the caret.
read -r bw bh bx by <<<"$(box_of "$without" '#3366CC')"
convert "$without" -crop "${bw}x${bh}+$bx+$by" +repage "$work/page.png"
read -r tw th tx ty <<<"$(box_of "$work/page.png" '#FFFFFF' 25)"
tx=$((tx + bx))
ty=$((ty + by))
echo "text box: ${tw}x${th} at $tx,$ty"
[ "$dx" -ge $((tx - 4)) ] && [ "$dx" -le $((tx + 1)) ] || fail "the caret is not at the first letter (x $dx, text at $tx)"
[ $((dy + dh)) -gt "$ty" ] && [ "$dy" -lt $((ty + th)) ] || fail "the caret is not on the text's line (y $dy, text at $ty)"

# 2. Another window takes the focus: the caret is gone.
xmessage -geometry +900+700 "other window" &
helpers=$!
other=
for _ in $(seq 1 50); do
  other=$(xdotool search --onlyvisible --class '^Xmessage$' 2>/dev/null | head -n 1)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "no other window"
timeout 10 xdotool windowfocus --sync "$other" 2>/dev/null || xdotool windowfocus "$other"
sleep 0.5
shots off
convert "$without" -crop "${dw}x${dh}+$dx+$dy" +repage "$work/box_off.png"
for i in $(seq 1 14); do
  # The caret's box shows the page as without the caret in each of them.
  convert "$work/off$i.png" -crop "${dw}x${dh}+$dx+$dy" +repage "$work/box.png"
  same "$work/box.png" "$work/box_off.png" || fail "the caret still shows after the focus went (shot $i)"
done
kill "$helpers" 2>/dev/null
helpers=

# 3. The mouse wheel on a long page: one notch down moves the page up by
# the desktop's three lines of text (the shift that lines the two
# screenshots up again, in a strip of the page's text).
kill -9 "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
lines=
for i in $(seq 1 80); do lines="$lines<p>Line $i of the long page</p>"; done
start_blue_page "$lines"
read -r bw bh bx by <<<"$(page_box "$work/shot.png")"
xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + bh / 2))
sleep 0.3
shot_settled "$win" "$work/wheel0.png"
xdotool click 5
shot_settled "$win" "$work/wheel1.png"
park_pointer
strip_h=$((bh / 2))
convert "$work/wheel1.png" -crop "200x${strip_h}+$bx+$by" +repage "$work/after.png"
shift=
for s in $(seq 0 $((bh / 2 - 1))); do
  convert "$work/wheel0.png" -crop "200x${strip_h}+$bx+$((by + s))" +repage "$work/before.png"
  if same "$work/before.png" "$work/after.png"; then shift=$s; break; fi
done
echo "one notch of the wheel scrolled ${shift:-?} pixels"
[ -n "$shift" ] && [ "$shift" -ge 30 ] && [ "$shift" -le 90 ] ||
  fail "one notch of the wheel scrolled ${shift:-an unknown number of} pixels, not three lines of text"
echo "ok"
exit 0
