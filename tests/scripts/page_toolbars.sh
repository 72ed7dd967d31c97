#!/usr/bin/env bash
# The Standard toolbar's buttons in the running editor: a typed word,
# selected with Shift+Ctrl+Left, leaves the painted page when the Cut
# button is clicked and Ctrl+S writes the page without it; the Undo button
# brings it back. An idle window does no work meanwhile. Every button
# shows a picture of its own. The program writes its buttons' places to the file that
# VIVADOV_BAR_RECTS names.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_BAR_RECTS=$work/bars.txt
start_blue_page '<p>Hello</p>'
read -r w0 h0 x0 y0 <<<"$(text_box "$work/shot.png")"

# With nothing to do the program rests: the bars' and lists' updates on
# idle must not set each other off again (a loop that kept a processor
# busy). Processor ticks (1/100 s) of the program over 2 s.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
sleep 1
t0=$(cpu_ticks)
sleep 2
t1=$(cpu_ticks)
echo "processor ticks while idle: $((t1 - t0))"
[ $((t1 - t0)) -lt 60 ] || fail "the idle window keeps the processor busy ($((t1 - t0)) ticks in 2 s)"
echo "text before: ${w0}x$h0 at $x0,$y0"


# Every shown button has a picture of its own, none the letter box drawn
# for a command without one (light blue #DCE8F6 in a frame); Bold and
# Bigger look different.
for _ in $(seq 1 30); do [ -n "$(bar_button 30011)" ] && break; sleep 0.2; done
import -window root "$work/screen.png"
button_picture() {
  local bx by bw bh
  read -r bx by bw bh <<<"$(bar_report "$1")"
  [ -n "$bh" ] || fail "no button $1 in $(cat "$work/bars.txt")"
  convert "$work/screen.png" -crop "${bw}x$bh+$bx+$by" +repage "$2"
}
buttons=0
for command in $(awk '$1 ~ /^[0-9]+$/ { print $1 }' "$work/bars.txt" | sort -u); do
  button_picture "$command" "$work/button.png"
  share=$(colour_share "$work/button.png" '#DCE8F6')
  awk -v s="$share" 'BEGIN { exit !(s > 0.03) }' && fail "button $command shows a letter box ($share)"
  buttons=$((buttons + 1))
done
echo "$buttons buttons with pictures"
[ "$buttons" -ge 20 ] || fail "only $buttons buttons reported"
button_picture 30013 "$work/bold.png"
button_picture 30011 "$work/bigger.png"
differ=$(compare -metric AE "$work/bold.png" "$work/bigger.png" null: 2>&1 | cut -d' ' -f1)
echo "Bold and Bigger differ in $differ pixels"
[ "${differ%.*}" -gt 40 ] || fail "Bold and Bigger look alike ($differ pixels differ)"

# Type a word at the end of the text and select it.
press "$win" ctrl+End
bind_characters "é" || fail "no free key for é"
LC_ALL=C.UTF-8 xdotool type --delay 60 ' café'
xdotool key --clearmodifiers shift+ctrl+Left
# text_width PICTURE: the page text's width in a new screenshot.
text_width() {
  shot "$win" "$work/$1"
  read -r tw th tx ty <<<"$(text_box "$work/$1")"
  echo "$tw"
}
typed_shows() { w1=$(text_width typed.png); [ "$w1" -gt $((w0 + 10)) ]; }
wait_until 10 typed_shows
read -r w1 h1 x1 y1 <<<"$(text_box "$work/typed.png")"
echo "text with the word: ${w1}x$h1 at $x1,$y1"
[ "$w1" -gt $((w0 + 10)) ] || fail "the typed word does not show (${w0} -> ${w1} pixels wide)"

# Cut (57635) takes the selected word out of the page.
for _ in $(seq 1 30); do [ -s "$work/bars.txt" ] && break; sleep 0.2; done
click_button 57635
cut_shows() { w2=$(text_width cut.png); [ "$w2" -le $((w0 + 6)) ]; }
wait_until 10 cut_shows
read -r w2 h2 x2 y2 <<<"$(text_box "$work/cut.png")"
echo "text after Cut: ${w2}x$h2 at $x2,$y2"
[ "$w2" -le $((w0 + 6)) ] || fail "the Cut button left the word in the page (${w1} -> ${w2} pixels wide)"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
case "$body" in *"café"*) fail "the cut word is still saved: $body" ;; *Hello*) ;; *) fail "the page lost its text: $body" ;; esac

# Undo (57643) brings the word back.
click_button 57643
undo_shows() { w3=$(text_width undone.png); [ "$w3" -ge $((w1 - 4)) ]; }
wait_until 10 undo_shows
read -r w3 h3 x3 y3 <<<"$(text_box "$work/undone.png")"
echo "text after Undo: ${w3}x$h3 at $x3,$y3"
[ "$w3" -ge $((w1 - 4)) ] || fail "the Undo button did not bring the word back (${w2} -> ${w3} pixels wide)"
echo "ok"
exit 0
