#!/usr/bin/env bash
# An image with a map in the running editor: a picture (shown as the file
# holds it) whose map has a rectangle and a circle. A click on the picture (beside its hot
# spots) selects it: the rectangle's edge and the circle's rim handle show
# in black. A click beside the picture takes them away again. Ctrl+S then
# writes the page as a save of the page read writes it: the map and its hot
# spots as read.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
convert -size 120x90 xc:'#FFCC00' "$work/pic.gif"
cat >"$work/page.htm" <<'PAGE'
<html><body bgcolor="#3366CC" text="#FFFFFF">
<p><img src="pic.gif" width="120" height="90" usemap="#m"> beside</p>
<map name="m"><area shape="rect" coords="20,20,60,50" href="a.htm"><area shape="circle" coords="90,45,15" href="b.htm" target="_top"></map>
<p>after</p>
</body></html>
PAGE
cp "$work/page.htm" "$work/read.htm"
"$build/bin/pagetool" roundtrip "$work/read.htm" "$work/expected.htm" || fail "pagetool could not round trip the page"
open_blue_page

# The picture's left top in the window: the page's lines start 10 pixels
# in from the page's blue (its own picture or the placeholder frame alike).
read -r _ _ bx by <<<"$(page_box "$work/shot.png")"
ix=$((bx + 10))
iy=$((by + 10))

# dark SHOT X Y W H: the share of that box of the screenshot (from the
# picture's left top) that is drawn dark, as the hot spots' outlines are.
dark() {
  convert "$1" -crop "${4}x${5}+$((ix + $2))+$((iy + $3))" +repage -alpha off -colorspace Gray -threshold 30% \
    -negate -format '%[fx:mean]' info:
}
# The rectangle's left edge between its corners, and the circle's top
# handle: away from the picture's own frame and handles.
probes() { echo "$(dark "$1" 18 30 5 10) $(dark "$1" 88 28 4 4)"; }
shown() { awk '{ exit !($1 >= 0.2 && $2 >= 0.5) }' <<<"$1"; }
hidden() { awk '{ exit !($1 == 0 && $2 == 0) }' <<<"$1"; }
# wait_probes CHECK: screenshots for up to 8 s until CHECK holds for the
# probes (left in now).
wait_probes() {
  local until=$((SECONDS + 8))
  while [ "$SECONDS" -lt "$until" ]; do
    shot "$win" "$work/shot.png"
    now=$(probes "$work/shot.png")
    "$1" "$now" && return 0
    sleep 0.2
  done
  return 1
}
click_at() {
  xdotool mousemove --window "$win" "$1" "$2"
  sleep 0.3
  xdotool click 1
}

# The picture itself shows (the editor reads GIF files), not the placeholder.
colour=$(convert "$work/shot.png" -crop "1x1+$((ix + 100))+$((iy + 10))" +repage -format '%[hex:p{0,0}]' info:)
[ "${colour:0:6}" = "FFCC00" ] || fail "the picture does not show: $colour at its place"
now=$(probes "$work/shot.png")
hidden "$now" || fail "the hot spots show before the picture is selected ($now)"
# A click on the picture below the hot spots.
click_at $((ix + 100)) $((iy + 80))
wait_probes shown || fail "the selected picture does not show its hot spots ($now)"
echo "selected: $now"
# A click beside the picture, on the blue right of the text.
click_at $((ix + 400)) $((iy + 45))
wait_probes hidden || fail "the hot spots still show after a click beside the picture ($now)"
echo "deselected: $now"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
cmp -s "$work/page.htm" "$work/expected.htm" ||
  fail "the saved page differs from the page as read: $(diff "$work/expected.htm" "$work/page.htm")"
grep -q '<area shape="circle" href="b.htm" target="_top" coords="90,45,15">' "$work/page.htm" ||
  fail "the saved page lacks the circle: $(cat "$work/page.htm")"
echo "ok"
exit 0
