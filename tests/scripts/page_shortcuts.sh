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
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Text</p></body></html>\n' >"$work/page.htm"
touch -d '2001-01-01' "$work/page.htm"

start_program "$work/page.htm"
win=$(find_window '^Vivadov$' 20) || fail "no main window"
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show ($share)"
sleep 0.5

# As keys of the page: Backspace at the end deletes "t", Delete at the
# start deletes "T", Insert switches to overwriting.
press "$win" End alt+BackSpace Home shift+Delete shift+Insert ctrl+v
sleep 0.2
xdotool type X
sleep 0.2
xdotool key --clearmodifiers ctrl+Insert
sleep 0.3
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(tr -d '\r\n' <"$work/page.htm" | sed -e 's/.*<body[^>]*>//I' -e 's/<\/body>.*//I')
echo "saved body: $body"
[ "$body" = "<p>XText</p>" ] || fail "the shortcuts reached the page: it holds $(cat "$work/page.htm")"
echo "ok"
exit 0
