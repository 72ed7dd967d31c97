#!/usr/bin/env bash
# Typing in the running editor: with the caret at the end of a page's only
# line, "Hello café 日本" is typed, then Enter, Shift+Enter and two
# Backspaces (a new paragraph; Shift+Enter in an empty paragraph puts two
# line breaks, and the Backspaces take both back, leaving the paragraph),
# Home and End; Ctrl+S saves. The saved page holds the typed text, and the
# screen shows it: the page's text reaches further right than before.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Text</p></body></html>\n' >"$work/page.htm"
touch -d '2001-01-01' "$work/page.htm"

# text_box PICTURE: "width height x y" of the page's light text on its blue.
text_box() {
  local bw bh bx by tw th tx ty
  read -r bw bh bx by <<<"$(convert "$1" -alpha off -fill black +opaque '#3366CC' -fill white -opaque '#3366CC' \
    -trim -format '%w %h %X %Y' info: | tr -d '+')"
  convert "$1" -crop "${bw}x${bh}+$bx+$by" +repage "$work/page.png"
  read -r tw th tx ty <<<"$(convert "$work/page.png" -alpha off -fuzz 25% -fill black +opaque '#FFFFFF' \
    -fill white -opaque '#FFFFFF' -trim -format '%w %h %X %Y' info: | tr -d '+')"
  echo "$tw $th $((tx + bx)) $((ty + by))"
}

start_program "$work/page.htm"
win=$(find_window '^Vivadov$' 20) || fail "no main window"
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show ($share)"
sleep 0.5
read -r w0 h0 x0 y0 <<<"$(text_box "$work/shot.png")"
echo "text before: ${w0}x$h0 at $x0,$y0"

press "$win" End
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
body=$(tr -d '\r\n' <"$work/page.htm" | sed -e 's/.*<body[^>]*>//I' -e 's/<\/body>.*//I')
echo "saved body: $body"
# The writer names é by its entity; an empty paragraph holds a no-break space.
[ "$body" = "<p>TextHello caf&eacute; 日本</p><p>&nbsp;</p>" ] || fail "the saved page holds $(cat "$work/page.htm")"
echo "ok"
exit 0
