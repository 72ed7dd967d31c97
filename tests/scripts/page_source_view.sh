#!/usr/bin/env bash
# The HTML source view in the running editor. Ctrl+E shows the page's
# source in colour (blue tags, a red attribute name, purple text); "<b>x</b>"
# typed there shows as a bold x in the page after Ctrl+E back, and Ctrl+Z
# in the page takes it back; Ctrl+Z in the source never undoes the page.
# Ctrl+F, a word and Enter select the word in the page (typing, once the
# dialog is closed, replaces it). In the source, "<table " then "b" and Tab puts "border" from the tag
# list (a "b" alone picks the index's first B attribute, BACKGROUND).
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
start_blue_page '<p align="center">Hello world</p>'
read -r w0 h0 x0 y0 <<<"$(text_box "$work/shot.png")"
echo "text before: ${w0}x$h0 at $x0,$y0"

# ppm PICTURE COLOUR: colour_share in pixels per million.
ppm() { awk -v s="$(colour_share "$1" "$2")" 'BEGIN { printf "%d", s * 1000000 }'; }

# source_shown: the source view covers the page and shows its tags
# (source.png the last look).
source_shown() {
  shot "$win" "$work/source.png"
  [ "$(ppm "$work/source.png" '#3366CC')" -lt 1000 ] && [ "$(ppm "$work/source.png" '#0000FF')" -gt 50 ]
}
# text_width_now PICTURE: the page text's width in a new screenshot.
text_width_now() {
  shot "$win" "$work/$1"
  read -r tw th tx ty <<<"$(text_box "$work/$1")"
  echo "$tw"
}

# --- Page to source: the text shows in its colours over the page.
press "$win" ctrl+e
wait_until 15 source_shown
tag=$(ppm "$work/source.png" '#0000FF')
attr=$(ppm "$work/source.png" '#FF0000')
text=$(ppm "$work/source.png" '#800080')
page=$(ppm "$work/source.png" '#3366CC')
echo "source colours (ppm): tag $tag, attribute $attr, text $text, page blue $page"
[ "$tag" -gt 50 ] || fail "no tag colour in the source view"
[ "$attr" -gt 5 ] || fail "no attribute colour in the source view"
[ "$text" -gt 5 ] || fail "no text colour in the source view"
[ "$page" -lt 1000 ] || fail "the page still shows over the source"

# --- An edit in the source comes back as one page step.
LC_ALL=C.UTF-8 xdotool type --delay 60 '<b>x</b>'
xdotool key --clearmodifiers ctrl+e
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show again ($share)"
edit_shows() { w1=$(text_width_now shot.png); [ "$w1" -gt $((w0 + 4)) ]; }
wait_until 10 edit_shows
read -r w1 h1 x1 y1 <<<"$(text_box "$work/shot.png")"
echo "text with the edit: ${w1}x$h1 at $x1,$y1"
[ "$w1" -gt $((w0 + 4)) ] || fail "the typed x does not show in the page (${w0} -> ${w1} pixels wide)"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
case "$body" in *"<b>x</b>Hello world"*) ;; *) fail "the edit is not in the page: $body" ;; esac

# Ctrl+Z in the source (nothing typed there) leaves the page alone.
press "$win" ctrl+e
wait_until 15 source_shown || fail "the source does not show"
xdotool key --clearmodifiers ctrl+z ctrl+e
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show again ($share)"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
case "$body" in *"<b>x</b>Hello world"*) ;; *) fail "Ctrl+Z in the source undid the page: $body" ;; esac

# Ctrl+Z in the page takes the source edit back.
press "$win" ctrl+z
undo_shows() { w2=$(text_width_now undone.png); [ "$w2" -le $((w0 + 2)) ]; }
wait_until 10 undo_shows
read -r w2 h2 x2 y2 <<<"$(text_box "$work/undone.png")"
echo "text after Ctrl+Z: ${w2}x$h2 at $x2,$y2"
[ "$w2" -le $((w0 + 2)) ] || fail "Ctrl+Z did not take the edit back (${w1} -> ${w2} pixels wide)"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
case "$body" in *"<b>"*) fail "the undone edit is still saved: $body" ;; esac

# --- Ctrl+F finds a word in the page and selects it: typing replaces it.
press "$win" ctrl+f
dlg=$(find_dialog 10) || fail "no Find dialog"
LC_ALL=C.UTF-8 xdotool type --delay 60 'world'
xdotool key --clearmodifiers Return
sleep 1
# The dialog stays open for the next search until Escape closes it.
xdotool key --clearmodifiers Escape
wait_window_gone '^Find$' || fail "Escape did not close the Find dialog"
press "$win" x y z
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
case "$body" in *"Hello xyz"*) ;; *) fail "the found word was not selected: $body" ;; esac

# --- The tag list in the source: "<table " then "b" and Tab gives "border".
press "$win" ctrl+e
wait_until 15 source_shown || fail "the source does not show"
xdotool key --clearmodifiers ctrl+End
LC_ALL=C.UTF-8 xdotool type --delay 80 '<table '
sleep 0.5
xdotool type --delay 80 'b'
sleep 0.3
xdotool key --clearmodifiers Tab
sleep 0.3
LC_ALL=C.UTF-8 xdotool type --delay 60 '=3><tr><td>cell</td></tr></table>'
sleep 0.3
# A save while the source shows reads the text into the page first.
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
echo "saved: $(tr -d '\r\n' <"$work/page.htm")"
grep -qi '<table border' "$work/page.htm" || fail "Tab did not put border from the tag list"
echo "ok"
exit 0
