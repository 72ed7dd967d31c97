#!/usr/bin/env bash
# The Edit commands' shortcuts in the running editor go to their commands,
# never to the page as keys: with nothing selected, an empty clipboard and
# nothing to undo, Alt+Backspace (Undo), Shift+Delete (Cut), Shift+Insert
# and Ctrl+V (Paste) and Ctrl+Insert (Copy) are greyed and change nothing,
# where as keys they would delete a character, switch to overwriting or
# type. Then "X" is typed at the line's start and Ctrl+S saves.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
start_blue_page '<p>Text</p>'

# As keys of the page: Backspace at the end deletes "t", Delete at the
# start deletes "T", Insert switches to overwriting.
press "$win" End alt+BackSpace Home shift+Delete shift+Insert ctrl+v
sleep 0.2
xdotool type X
sleep 0.2
xdotool key --clearmodifiers ctrl+Insert
sleep 0.3
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
[ "$body" = "<p>XText</p>" ] || fail "the shortcuts reached the page: it holds $(cat "$work/page.htm")"
echo "ok"
exit 0
