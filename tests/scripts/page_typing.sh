#!/usr/bin/env bash
# Typing in the running editor: with the caret at the end of a page's only
# line, "Hello café 日本" is typed, then Enter, Shift+Enter and two
# Backspaces (a new paragraph; Shift+Enter in an empty paragraph puts two
# line breaks, and the Backspaces take both back, leaving the paragraph),
# Home and End; Ctrl+S saves. The saved page holds the typed text (what the
# page's encoding lacks as references), and the
# screen shows it: the page's text reaches further right than before.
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
echo "ok"
exit 0
