#!/usr/bin/env bash
# The desktop's editing keys in the running editor: Ctrl+End and Ctrl+Home
# take the caret to the page's end and start, Ctrl+Shift+Z redoes what
# Ctrl+Z undid, Alt+F opens the File menu and types nothing, the window's
# title marks unsaved changes; text selected in the page is offered as the
# primary selection, and a middle click pastes the primary selection (the
# page's own or another program's) where it is clicked.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
start_blue_page '<p>One</p><p>Two</p><p>Three</p>'
title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }
echo "title: $(title)"
title_is "page.htm — Vivadov" || fail "the title does not name the page: $(title)"

# The caret starts in the first line; Down takes it to the second.
press "$win" Down ctrl+End
xdotool type E
wait_until 5 title_is "*page.htm — Vivadov" || fail "the title does not mark the change: $(title)"
xdotool key --clearmodifiers ctrl+Home
xdotool type S
xdotool key --clearmodifiers ctrl+z
sleep 0.3
xdotool key --clearmodifiers ctrl+shift+z
sleep 0.3
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
wait_until 5 title_is "page.htm — Vivadov" || fail "the saved page keeps its mark: $(title)"
body=$(saved_body "$work/page.htm")
echo "after Ctrl+End, Ctrl+Home and redo: $body"
[ "$body" = "<p>SOne</p><p>Two</p><p>ThreeE</p>" ] || fail "the keys did not go where they should: $body"

# Alt+F opens the File menu and types nothing.
press "$win" alt+f
wait_until 5 menu_is_open File || fail "Alt+F did not open the File menu (open: $(menus_open | tr '\n' ' '))"
menu_close
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
[ "$body" = "<p>SOne</p><p>Two</p><p>ThreeE</p>" ] || fail "Alt+F typed into the page: $body"

# The last word, selected with the keyboard, becomes the primary selection.
press "$win" ctrl+End shift+ctrl+Left
primary() { xclip -o -selection primary 2>/dev/null; }
primary_is() { [ "$(primary)" = "$1" ]; }
wait_until 5 primary_is ThreeE || fail "the selection is not the primary selection: '$(primary)'"

# A middle click at the start of the first line pastes it there; then
# text another program selected.
shot_settled "$win" "$work/lines.png"
read -r rows <<<"$(text_rows "$work/lines.png" | head -n 1)"
read -r top bottom <<<"$rows"
read -r tw th tx ty <<<"$(text_box "$work/lines.png")"
middle_click() {
  xdotool mousemove --window "$win" $((tx + 1)) $(((top + bottom) / 2))
  sleep 0.2
  xdotool click 2
  park_pointer
}
middle_click
# The first paste is in the page before another program takes the
# selection: the program may still be answering for its own selection
# until then.
saved_is() { save_again "$win" "$work/page.htm" && [ "$(saved_body "$work/page.htm")" = "$1" ]; }
wait_until 20 saved_is "<p>ThreeESOne</p><p>Two</p><p>ThreeE</p>" ||
  fail "the middle click did not paste the selection: $(saved_body "$work/page.htm")"
printf 'Zed' | xclip -quiet -selection primary &
helpers="$helpers $!"
wait_until 5 primary_is Zed || fail "another program's selection did not reach the primary selection"
middle_click
wait_until 20 saved_is "<p>ZedThreeESOne</p><p>Two</p><p>ThreeE</p>" ||
  fail "the middle clicks did not paste the primary selection: $(saved_body "$work/page.htm")"
echo "after two middle clicks: $(saved_body "$work/page.htm")"
echo "ok"
exit 0
