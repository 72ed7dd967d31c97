#!/usr/bin/env bash
# The Site Link Structure window in the running editor, on a site served
# over HTTP on 127.0.0.1: after a first crawl, "&Directory" is the folder
# chooser, where an empty folder is made and chosen for the next crawl;
# a crawl that stalls shows the "Remote accessing" window above the
# window it works for, with its Stop, which ends it at once.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/link_structure.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export HOME=$work

make_site
start_routed_server
start_blue_page '<p>Site links</p>'

echo "step 1: a first crawl into a new folder"
open_link_structure
replace_field 1000 "http://127.0.0.1:$routed_port/site/index.htm"
press_control 1002
find_window '^Select Local Directory$' 10 >/dev/null || fail "no Select Local Directory dialog"
wait_until 10 dialog_control_shown 1001 || fail "Select Local Directory reports no field"
replace_field 1001 "$work/dl"
press_control 1
wait_until 60 dialog_control_shown "tree:1001:http://127.0.0.1:$routed_port/site/index.htm" ||
  fail "the tree shows no start page: $(cat "$work/dialog.txt")"
wait_until 30 test -f "$work/dl/b.htm" || fail "the first crawl did not arrive: $(ls -R "$work/dl")"

echo "step 2: Directory is the folder chooser; an empty folder made there takes the next crawl"
submenu_choose "$win" File "File Transfers" "Download a Web or FTP Site..."
links=$(find_window '^Site Link Structure$' 10) || fail "the window went"
wait_until 10 dialog_control_shown 1071 || fail "the window reports no Directory button"
# The window reports its controls only when they move: their places are
# kept for after the dialogs that come between.
read -r addressx addressy <<<"$(dialog_control 1000)"
read -r connectx connecty <<<"$(dialog_control 1002)"
read -r loadx loady <<<"$(dialog_control 1367)"
# type_address TEXT: into the address box; connect: presses Connect.
type_address() {
  click_at "$addressx" "$addressy"
  xdotool key --clearmodifiers ctrl+a BackSpace
  xdotool type --delay 30 "$1"
}
connect() {
  rm -f "$work/dialog.txt"
  click_at "$connectx" "$connecty"
  park_pointer
}
press_control 1071
browser=$(find_window '^Browse for Folder$' 20) || fail "Directory opens no folder chooser"
wait_until 10 dialog_control_shown 1999 || fail "the chooser reports no New Folder button"
read -r okx oky <<<"$(dialog_control 1)"
click_control 1999
find_window '^Create New Folder$' 20 >/dev/null || fail "no Create New Folder dialog"
create_reported() { dialog_control_shown 1002 && ! dialog_control_shown 1999; }
wait_until 10 create_reported || fail "Create New Folder reports no name box"
click_control 1002
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "crawl"
click_control 1
park_pointer
wait_window_gone '^Create New Folder$' || fail "Create New Folder is still open"
[ -d "$work/dl/crawl" ] || fail "no empty folder made: $(ls -la "$work/dl")"
click_at "$okx" "$oky"
park_pointer
wait_window_gone '^Browse for Folder$' || fail "the chooser is still open"
type_address "http://127.0.0.1:$routed_port/site/index.htm"
connect
find_window '^Select Local Directory$' 10 >/dev/null || fail "no Select Local Directory dialog"
wait_until 10 dialog_control_shown 1001 || fail "Select Local Directory reports no field"
press_control 1
wait_until 60 test -f "$work/dl/crawl/b.htm" || fail "the crawl did not go into the chosen folder: $(ls -R "$work/dl")"
wait_until 60 dialog_control_shown "tree:1001:http://127.0.0.1:$routed_port/site/index.htm" ||
  fail "the tree shows no start page after the second crawl"

echo "step 3: a crawl that stalls shows the Remote accessing window; Stop ends it"
# Each slow page sends one byte and then nothing: the crawl gives each up
# after its 4 s time-out, so eight of them stall it for half a minute.
{
  printf '<html><body><a href="site/a.htm">A</a>'
  for n in 1 2 3 4 5 6 7 8; do printf ' <a href="slow/%s.htm">stalls</a>' "$n"; done
  printf '</body></html>\n'
} >"$work/web/stall.htm"
type_address "http://127.0.0.1:$routed_port/stall.htm"
connect
find_window '^Select Local Directory$' 10 >/dev/null || fail "no Select Local Directory dialog"
wait_until 10 dialog_control_shown 1001 || fail "Select Local Directory reports no field"
replace_field 1001 "$work/stalled"
press_control 1
status=$(find_window '^Remote accessing$' 30) || fail "no Remote accessing window while the crawl runs"
wait_until 30 test -f "$work/stalled/site/a.htm" || fail "the page before the stall did not come"
# The user sees it: it stands above the window it works for (the root's
# children are listed topmost first).
status_on_top() {
  xwininfo -root -children | grep -E '"(Remote accessing|Site Link Structure)"' | head -n 1 |
    grep -q '"Remote accessing"'
}
wait_until 10 status_on_top || fail "the Remote accessing window is hidden behind the Site Link Structure window"
shot_settled "$status" "$work/crawling.png" 5
stop_pressed=$SECONDS
press "$status" Escape
wait_window_gone '^Remote accessing$' 10 || fail "Stop did not end the crawl"
[ $((SECONDS - stop_pressed)) -lt 15 ] || fail "the crawl went on after Stop"
wait_until 20 dialog_control_shown "tree:1001:http://127.0.0.1:$routed_port/stall.htm" ||
  fail "the pages made before Stop are not shown"

kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo PASS
