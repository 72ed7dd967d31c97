#!/usr/bin/env bash
# The right-click menu in the running editor. A word typed into the page,
# then a right click on the text and "s" (the menu's "&Save") write the
# page with the word. A right click and "v" ("&View HTML Source") show the
# source; a right click in the source and "v" ("&View Page") show the page
# again. A key that reached the page instead of a menu would type a letter
# and switch nothing.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
start_blue_page '<p>café words</p>'
read -r w h x y <<<"$(text_box "$work/shot.png")"
echo "text: ${w}x$h at $x,$y"

# ppm PICTURE COLOUR: colour_share in pixels per million.
ppm() { awk -v s="$(colour_share "$1" "$2")" 'BEGIN { printf "%d", s * 1000000 }'; }

# popup_key X Y KEY: a right click at that window point, then, once the
# menu report says the context menu is open, KEY in it; waits until it
# has closed.
popup_key() {
  # A click that comes while the toolkit still lets go of the last menu is
  # dropped: the click is repeated until the menu opens.
  local try
  for try in 1 2 3; do
    menu_none_open || break
    xdotool mousemove --window "$win" "$1" "$2" click 3
    wait_until 4 menu_is_open popup && break
  done
  menu_is_open popup || fail "no context menu (open: $(menus_open | tr '\n' ' '))"
  xdotool key --clearmodifiers "$3"
  wait_until 10 menu_none_open || fail "the context menu stays open"
  park_pointer
}

# --- A typed word, then Save from the menu.
xdotool mousemove --window "$win" $((x + 2)) $((y + h / 2)) click 1
press "$win" Home
xdotool type --delay 60 "new "
popup_key $((x + w / 2)) $((y + h / 2)) s
for _ in $(seq 1 50); do
  [ "$(stat -c %Y "$work/page.htm")" -gt 1000000000 ] && break
  sleep 0.1
done
[ "$(stat -c %Y "$work/page.htm")" -gt 1000000000 ] || fail "Save in the menu did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
case "$body" in *"new caf"*"words"*) ;; *) fail "the saved page holds: $body" ;; esac

# --- View HTML Source from the menu, and View Page from the source's menu.
popup_key $((x + w / 2)) $((y + h / 2)) v
source_shown() {
  shot "$win" "$work/source.png"
  blue=$(ppm "$work/source.png" '#3366CC')
  [ "$blue" -lt 1000 ]
}
wait_until 15 source_shown
echo "page blue in the source view (ppm): $blue"
[ "$blue" -lt 1000 ] || fail "the menu's View HTML Source did not show the source"
popup_key $((x + w / 2)) $((y + h / 2)) v
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the source menu's View Page did not show the page ($share)"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
case "$body" in *"new caf"*"words"*) ;; *) fail "the page changed on the way: $body" ;; esac
echo "ok"
exit 0
