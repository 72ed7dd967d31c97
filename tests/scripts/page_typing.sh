#!/usr/bin/env bash
# Typing in the running editor: with the caret at the end of a page's only
# line, "Hello café 日本" is typed, then Enter, Shift+Enter and two
# Backspaces (a new paragraph; Shift+Enter in an empty paragraph puts two
# line breaks, and the Backspaces take both back, leaving the paragraph),
# Home and End; Ctrl+S saves. The saved page holds the typed text (what the
# page's encoding lacks as references), and the
# screen shows it: the page's text reaches further right than before.
# Then many Enters at the page's end and a word: the view follows the
# caret, so the word shows and the page's first line has scrolled away.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
start_blue_page '<p>Text</p>'
read -r w0 h0 x0 y0 <<<"$(text_box "$work/shot.png")"
echo "text before: ${w0}x$h0 at $x0,$y0"

press "$win" End
bind_characters "é日本" || fail "no free keys for the typed characters"
# xdotool reads the text in the locale's encoding.
LC_ALL=C.UTF-8 xdotool type --delay 60 "Hello café 日本"
sleep 0.3
xdotool key --clearmodifiers Return
sleep 0.2
xdotool key --clearmodifiers shift+Return
sleep 0.2
xdotool key --clearmodifiers BackSpace BackSpace Home End
sleep 0.5
shot "$win" "$work/typed.png"
read -r w1 h1 x1 y1 <<<"$(text_box "$work/typed.png")"
echo "text after: ${w1}x$h1 at $x1,$y1"
[ "$x1" -le $((x0 + 1)) ] && [ $((x1 + w1)) -gt $((x0 + w0 + 60)) ] ||
  fail "the typed text does not show right of the page's text (${w0} -> ${w1} pixels wide)"
# A second line would add a whole line (18 pixels or more); the glyphs of
# 日本 (boxes where no such font is installed) may stand taller than "Text".
[ "$h1" -le $((h0 + 12)) ] || fail "the text takes more than its one line (${h0} -> ${h1} pixels high)"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
# The writer names é by its entity; the page names no encoding, so browsers
# read it as Windows-1252: 日本 goes as numeric references. An empty
# paragraph holds a no-break space.
[ "$body" = "<p>TextHello caf&eacute; &#26085;&#26412;</p><p>&nbsp;</p>" ] ||
  fail "the saved page holds $(cat "$work/page.htm")"

# Far more Enters than the window has lines: after each key the caret is
# in view, so the word typed last shows and the first line is gone.
press "$win" ctrl+End
for _ in $(seq 1 40); do
  xdotool key --clearmodifiers Return
done
xdotool type --delay 60 "Last"
shot_settled "$win" "$work/enters.png" 20
read -r w2 h2 x2 y2 <<<"$(text_box "$work/enters.png")"
read -r bw bh bx by <<<"$(page_box "$work/enters.png")"
echo "text after the Enters: ${w2}x$h2 at $x2,$y2 (page ${bw}x$bh at $bx,$by)"
[ "${h2:-0}" -gt 0 ] && [ "$y2" -gt $((y0 + 20)) ] && [ $((y2 + h2)) -le $((by + bh)) ] ||
  fail "the line typed after the Enters is out of sight (text at y ${y2:-none}, first line was at $y0)"
[ "$h2" -le $((h0 + 12)) ] || fail "more than the typed line shows: the view did not follow the caret (${h2} pixels of text)"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page again"
saved_body "$work/page.htm" | grep -q '<p>Last</p>$' || fail "the word typed last is not the page's end: $(saved_body "$work/page.htm")"
echo "ok"
exit 0
