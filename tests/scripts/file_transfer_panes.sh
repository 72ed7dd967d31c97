#!/usr/bin/env bash
# File > File Transfers > FTP browse... against an FTP server on
# 127.0.0.1: Connect to FTP Site opens at once, the right pane's root is
# the login folder, ">>" sends a local folder into the root under its own
# name, a local file dragged onto a remote folder goes there, "<<" brings
# a remote file into a local folder, and "&Exit" closes the dialog.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt

mkdir -p "$work/ftp/pub" "$work/home/site/pics" "$work/home/drag" "$work/home/inbox"
echo "served" >"$work/ftp/served.txt"
echo "<p>index</p>" >"$work/home/site/index.htm"
cp "$src/tests/fixtures/pictures/corner.gif" "$work/home/site/pics/logo.gif"
echo "<p>dragged</p>" >"$work/home/drag/a.htm"
start_ftp_server "$work/ftp"
# The left pane's Home place.
export HOME=$work/home
start_blue_page '<p>Transfers</p>'

# transfer_done: waits until the transfer's progress window has gone.
transfer_done() { wait_window_gone 'FTP (Up|Down)loading Progress' 30 || fail "the transfer window is still open"; }

# 1. The dialog opens with Connect to FTP Site over it.
submenu_choose "$win" File "File Transfers" "FTP browse..."
find_window '^File Transfer$' 10 >/dev/null || fail "no File Transfer dialog"
connect_ftp_site "ftp://127.0.0.1:$ftp_port/" vivadov secret

# 2. The remote root is the login folder, listed.
wait_item 1004 /
wait_item 1004 "/|served.txt"
wait_item 1004 "/|pub"
dialog=$(find_window '^File Transfer$') || fail "the dialog went"

# 3. ">>" of a local folder into the root keeps its name.
wait_item 1002 Computer
wait_item 1002 "Computer|Home"
open_item 1002 "Computer|Home"
wait_item 1002 "Computer|Home|site"
click_item 1002 "Computer|Home|site"
click_item 1004 /
click_control 1005
park_pointer
sent() { cmp -s "$work/home/site/index.htm" "$work/ftp/site/index.htm" && cmp -s "$work/home/site/pics/logo.gif" "$work/ftp/site/pics/logo.gif"; }
wait_until 30 sent || fail "the folder did not go up whole: $(cd "$work/ftp" && find .)"
transfer_done
wait_item 1004 "/|site"

# 4. A local file dragged onto a remote folder goes into it.
open_item 1002 "Computer|Home|drag"
wait_item 1002 "Computer|Home|drag|a.htm"
read -r x1 y1 <<<"$(tree_item 1002 "Computer|Home|drag|a.htm")"
read -r x2 y2 <<<"$(tree_item 1004 "/|pub")"
xdotool mousemove "$x1" "$y1"
sleep 0.2
xdotool mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
  sleep 0.05
done
shot "$dialog" "$work/dragging.png"
[ -n "${VIVADOV_KEEP_SHOT:-}" ] && cp "$work/dragging.png" "$VIVADOV_KEEP_SHOT.drag.png"
xdotool mouseup 1
park_pointer
dropped() { cmp -s "$work/home/drag/a.htm" "$work/ftp/pub/a.htm"; }
wait_until 30 dropped || fail "the dragged file is not in /pub: $(cd "$work/ftp" && find .)"
transfer_done
# /pub was read again: opened, it shows the file.
open_item 1004 "/|pub"
wait_item 1004 "/|pub|a.htm"

# 5. "<<" of a remote file into a local folder.
click_item 1004 "/|served.txt"
click_item 1002 "Computer|Home|inbox"
click_control 1006
park_pointer
fetched() { cmp -s "$work/ftp/served.txt" "$work/home/inbox/served.txt"; }
wait_until 30 fetched || fail "the remote file did not come down: $(cd "$work/home" && find .)"
transfer_done
wait_item 1002 "Computer|Home|inbox|served.txt"
shot_settled "$dialog" "$work/panes.png"
[ -n "${VIVADOV_KEEP_SHOT:-}" ] && cp "$work/panes.png" "$VIVADOV_KEEP_SHOT"

# 6. "&Exit" closes it.
click_control 2
park_pointer
wait_window_gone '^File Transfer$' || fail "File Transfer is still open"
echo "PASS"
