#!/usr/bin/env bash
# Questions whose answer throws work away open with the keeping answer as
# the default button: File > Reload of a modified page asks "Discard them
# and reload the page?", and Enter keeps the edits.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
# dialog_gone WINDOW: that window is no longer shown.
dialog_gone() { ! xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
start_blue_page '<p>Hello world</p>'
press "$win" End
LC_ALL=C.UTF-8 xdotool type --delay 60 'kept'
sleep 0.3
label=$(menu_lines item | awk -F'\t' '$1 == "File" && $3 == 30004 { print $6; exit }')
[ -n "$label" ] || fail "no Reload item in the File menu"
menu_choose "$win" File "$label"
dlg=$(find_dialog 10) || fail "no question before the reload"
press "$dlg" Return
wait_until 10 dialog_gone "$dlg" || fail "Enter did not answer the question"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
case "$body" in *"Hello worldkept"*) ;; *) fail "Enter threw the edits away: $body" ;; esac
echo "ok"
exit 0
