#!/usr/bin/env bash
# The Help menu in the running editor: Help > Contents with no browser that
# starts (the desktop's opener ends with a failure) says so in a message;
# Help > About shows its box, which Escape closes.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
# An opener that finds no browser, as xdg-open does on a desktop without one.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >"%s/opened"\nexit 3\n' "$work" >"$work/bin/xdg-open"
chmod 755 "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
start_blue_page '<p>Help</p>'

menu_choose "$win" Help Contents
for _ in $(seq 1 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
echo "opened: $(cat "$work/opened" 2>/dev/null)"
grep -q 'help/contents.htm' "$work/opened" 2>/dev/null || fail "Help > Contents asked for no browser"
dlg=$(find_dialog 10) || fail "no message said that no browser started"
WIDTH= HEIGHT=
eval "$(xdotool getwindowgeometry --shell "$dlg" | grep -E '^(WIDTH|HEIGHT)=')"
echo "message: ${WIDTH}x$HEIGHT"
press "$dlg" Return
gone() { [ -z "$(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | grep -x "$dlg")" ]; }
wait_until 10 gone || fail "the message stays"

menu_choose "$win" Help "About Vivadov..."
dlg=$(find_dialog 10) || fail "Help > About showed nothing"
WIDTH= HEIGHT=
eval "$(xdotool getwindowgeometry --shell "$dlg" | grep -E '^(WIDTH|HEIGHT)=')"
echo "About box: ${WIDTH}x$HEIGHT"
[ "$WIDTH" = 400 ] || fail "not the About box: ${WIDTH}x$HEIGHT"
press "$dlg" Escape
wait_until 10 gone || fail "Escape did not close the About box"
echo "ok"
exit 0
