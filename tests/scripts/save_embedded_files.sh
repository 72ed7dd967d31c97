#!/usr/bin/env bash
# Saving a page read from a test server on 127.0.0.1 into a local folder:
# the Save Embedded Files dialog lists its pictures under the page's new
# path; a row renamed in place and OK give the files beside the page and
# the saved page's SRCs pointing at them.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt

mkdir -p "$work/out"
# The pictures by addresses relative to the page: they load from the
# server, not from the folder of the page's local copy.
serve_picture_page pics/photo.gif

# A page from the web has no file of its own: Ctrl+S asks for a name.
save_new_with_ctrl_s "$win" "$work/out/page.htm"

dlg=$(find_window '^Save Embedded Files ' 20) || fail "no Save Embedded Files dialog"
title=$(xdotool getwindowname "$dlg")
[ "$title" = "Save Embedded Files $work/out/page.htm" ] || fail "title: $title"
wait_until 10 dialog_control_shown 1608 || fail "the list is not shown"
wait_until 10 dialog_control_shown 1609 || fail "no Rename button"

# Only the first row chosen: a click below the rows chooses none and
# focuses the list; Home chooses the first row. Then Rename, the new name
# typed in place, Enter, OK.
choose_first_row 1608
click_control 1609
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 15 "logo2.gif"
xdotool key Return
sleep 0.5
click_control 1
wait_window_gone '^Save Embedded Files ' 10 || fail "the dialog stayed"

wait_until 10 test -s "$work/out/page.htm" || fail "the page was not saved"
cmp -s "$work/site/logo.gif" "$work/out/logo2.gif" || fail "no logo2.gif copy: $(ls "$work/out")"
cmp -s "$work/site/pics/photo.gif" "$work/out/photo.gif" || fail "no photo.gif copy: $(ls "$work/out")"
[ -e "$work/out/logo.gif" ] && fail "the renamed row was also saved under its old name"
grep -q 'src="logo2.gif"' "$work/out/page.htm" || fail "SRC not logo2.gif: $(cat "$work/out/page.htm")"
grep -q 'src="photo.gif"' "$work/out/page.htm" || fail "SRC not photo.gif: $(cat "$work/out/page.htm")"
echo "ok"
exit 0
