#!/usr/bin/env bash
# A component in the running editor, from start to end, on a page whose
# BODY is empty: Insert > Components > Clock... opens the "Clock" window;
# OK puts the component on the page, drawn as its box with the engraved
# label "Clock" (a frame on the page's blue with light and dark text at its
# bottom). Ctrl+S writes the RAZADI comments around an APPLET of CODE
# "VivadovClock.class" with its PARAMs, and no ".class" file appears beside
# the page (the program has none to copy). A click on the applet and
# Alt+Enter open the "Clock" window again.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page ""

# Insert > Components > Clock...: the submenu is opened with Right.
menu_open "$win" "Insert"
menu_highlight_item "Insert" "Components"
menu_press Right
menu_is_open "Insert > Components" || fail "Insert > Components did not open (open: $(menus_open | tr '\n' ' '))"
menu_highlight_item "Insert > Components" "Clock..."
xdotool key --clearmodifiers Return
wait_until 10 menu_none_open || fail "the menus stay open after Clock..."
park_pointer
find_window '^Clock$' 10 >/dev/null || fail "no Clock window after Insert > Components > Clock..."
wait_until 10 dialog_control_shown 1 || fail "the Clock window reports no OK button"
click_control 1
park_pointer
wait_window_gone '^Clock$' || fail "the Clock window stays open after OK"

# drawn_box PICTURE: "width height x y" of what is drawn on the page's
# blue (the component: the page has no text), in window pixels.
drawn_box() {
  local bw bh bx by w h x y
  read -r bw bh bx by <<<"$(page_box "$1")"
  [ -n "$by" ] || return 1
  read -r w h x y <<<"$(convert "$1" -crop "${bw}x${bh}+$bx+$by" +repage -alpha off -fill white \
    +opaque '#3366CC' -fill black -opaque '#3366CC' -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')"
  echo "$w $h $((x + bx)) $((y + by))"
}
box_shown() {
  shot "$win" "$work/shot.png"
  read -r aw ah ax ay <<<"$(drawn_box "$work/shot.png")"
  [ "${aw:-0}" -ge 390 ] && [ "${aw:-0}" -le 420 ] && [ "${ah:-0}" -ge 95 ] && [ "${ah:-0}" -le 110 ]
}
wait_until 10 box_shown || fail "no 400 by 100 box shows after OK (${aw:-?}x${ah:-?})"
shot_settled "$win" "$work/box.png"
read -r aw ah ax ay <<<"$(drawn_box "$work/box.png")"
echo "component ${aw}x$ah at $ax,$ay"
cp "$work/box.png" "${COMPONENT_SHOT:-/dev/null}" 2>/dev/null

# The label: light and dark pixels in the box's lower middle, none in its
# upper middle (the box is only framed).
count() {
  convert "$work/box.png" -crop "$1" +repage -alpha off -fuzz 10% -fill white -opaque "$2" -fill black \
    +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:
}
label="160x22+$((ax + aw / 2 - 80))+$((ay + ah - 24))"
upper="160x40+$((ax + aw / 2 - 80))+$((ay + 20))"
light=$(count "$label" '#FFFFFF')
echo "label area $label: $light light pixels"
[ "$light" -ge 5 ] || fail "no engraved label at the bottom of the box"
[ "$(count "$upper" '#FFFFFF')" = 0 ] || fail "the box is not empty above its label"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
raw=$(tr -d '\r' <"$work/page.htm")
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
start=$(grep -oiE '<!--RAZADI POSITION=START [^>]*-->' <<<"$raw")
grep -qiE 'TYPE="Clock"' <<<"$start" && grep -qiE 'BORDER="Show"' <<<"$start" ||
  fail "no RAZADI start comment with TYPE Clock and BORDER Show: $start"
grep -qiE '<!--RAZADI POSITION=END -->' <<<"$raw" || fail "no RAZADI end comment"
applet=$(grep -oiE '<applet [^>]*>.*</applet>' <<<"$body")
[ -n "$applet" ] || fail "no APPLET saved"
grep -qE 'code="VivadovClock.class"' <<<"$applet" || fail "the APPLET's CODE is not VivadovClock.class: $applet"
for param in 'font" value="TimesRoman' 'size" value="FitArea' 'bgcolor" value="#' 'fgcolor" value="#'; do
  grep -qF "name=\"$param" <<<"$applet" || fail "no PARAM $param in $applet"
done
classes=$(find "$work" -maxdepth 1 -iname '*.class')
[ -z "$classes" ] || fail "class files beside the page: $classes"

# A click on the applet makes it current; Alt+Enter opens its dialog.
xdotool mousemove --window "$win" $((ax + aw / 2)) $((ay + ah / 3))
sleep 0.3
xdotool click 1
park_pointer
sleep 0.3
press "$win" alt+Return
find_window '^Clock$' 10 >/dev/null || fail "no Clock window after a click on the applet and Alt+Enter"
press "$(find_window '^Clock$' 1)" Escape
wait_window_gone '^Clock$' || fail "the Clock window stays open after Escape"

# Typing into a component's text box: every key stays (each change
# re-checks OK without selecting what was typed).
menu_open "$win" "Insert"
menu_highlight_item "Insert" "Components"
menu_press Right
menu_is_open "Insert > Components" || fail "Insert > Components did not open again"
menu_highlight_item "Insert > Components" "Nervous text..."
xdotool key --clearmodifiers Return
wait_until 10 menu_none_open || fail "the menus stay open after Nervous text..."
park_pointer
find_window '^Nervous Text$' 10 >/dev/null || fail "no Nervous Text window"
wait_until 10 dialog_control_shown 1 || fail "the Nervous Text window reports no OK button"
xdotool type --delay 40 "hello Club"
click_control 1
wait_window_gone '^Nervous Text$' || fail "the Nervous Text window stays open after OK"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not save the Nervous Text"
grep -qF 'name="text" value="hello Club"' "$work/page.htm" ||
  fail "the typed text did not reach the applet: $(grep -oiE 'name="text" value="[^"]*"' "$work/page.htm")"
echo "PASS"
