#!/usr/bin/env bash
# The Site Link Structure window in the running editor: File > File
# Transfers > "Download a Web or FTP Site..." opens it and its tree grows
# with the window; Connect crawls a site served over HTTP on 127.0.0.1
# into a new local folder and the tree shows its pages; "&Open" opens a page of the tree in the editor; Save
# Tree then Load Tree gives the same tree; "&Upload" sends the download
# folder to an FTP server on 127.0.0.1; a double click on a leaf opens its
# page. "&Directory" is the folder chooser, where an empty folder is made
# and chosen for the next crawl; a crawl that stalls shows the "Remote
# accessing" window with its Stop, which ends it at once; a tree file of
# 20,000 siblings loads without keeping the window busy.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export HOME=$work

mkdir -p "$work/web/site/Pics" "$work/ftp/www"
printf '<html><body><a href="a.htm">A</a> <img src="Pics/A.GIF"> <a href="missing.htm">gone</a></body></html>\n' \
  >"$work/web/site/index.htm"
printf '<html><body bgcolor="#CC6633"><a href="b.htm">B</a> <a href="index.htm">home</a></body></html>\n' \
  >"$work/web/site/a.htm"
printf '<html><body bgcolor="#339966"><p>b</p></body></html>\n' >"$work/web/site/b.htm"
cp "$src/tests/fixtures/pictures/corner.gif" "$work/web/site/Pics/A.GIF"
start_web_server "$work/web"
start_ftp_server "$work/ftp"
site="http://127.0.0.1:$port/site"

start_blue_page '<p>Site links</p>'

# tree_names: the items the tree shows, by their names from the top.
tree_names() {
  grep '^tree:1001:' "$work/dialog.txt" 2>/dev/null | cut -d' ' -f1 | sort
}
# file_path CHOOSER PATH [open]: types the path into a file chooser (an
# open one shows its location field first) and accepts it; typed again
# when the chooser took the keys before it was ready and stays.
file_path() {
  local try
  for try in 1 2 3; do
    sleep 1
    if [ -n "${3:-}" ]; then
      press "$1" ctrl+l
      sleep 0.3
    fi
    press "$1" ctrl+a
    xdotool type --delay 15 "$2"
    xdotool key Return
    wait_until 5 window_gone_id "$1" && return 0
  done
  fail "the file chooser does not take $2"
}
window_gone_id() { ! xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }

echo "step 1: the menu item opens the window"
submenu_choose "$win" File "File Transfers" "Download a Web or FTP Site..."
links=$(find_window '^Site Link Sturcture$' 10) || fail "no Site Link Structure window"
wait_until 10 dialog_control_shown 1000 || fail "the window reports no address box"
shot "$links" "$work/opened.png"
# The tree takes the room a larger window gives.
tree_box() { grep '^1001 ' "$work/dialog.txt" 2>/dev/null | tail -n 1 | cut -d' ' -f4,5; }
tree_larger() {
  local w h
  read -r w h <<<"$(tree_box)"
  [ -n "$w" ] && [ "$w" -gt "$1" ] && [ "$h" -gt "$2" ]
}
read -r tree_w tree_h <<<"$(tree_box)"
[ -n "$tree_w" ] || fail "the window reports no tree"
xdotool windowsize "$links" 1000 700
wait_until 10 tree_larger "$tree_w" "$tree_h" || fail "the tree keeps its size in a larger window: $(tree_box)"

echo "step 2: Connect crawls the site into a new folder"
replace_field 1000 "$site/index.htm"
press_control 1002
find_window '^Select Local Directory$' 10 >/dev/null || fail "no Select Local Directory dialog"
wait_until 10 dialog_control_shown 1001 || fail "Select Local Directory reports no field"
replace_field 1001 "$work/dl"
press_control 1
top="tree:1001:$site/index.htm"
wait_until 60 dialog_control_shown "$top" || fail "the tree shows no start page: $(cat "$work/dialog.txt")"
for file in index.htm a.htm b.htm Pics/A.GIF; do
  cmp -s "$work/web/site/$file" "$work/dl/$file" || fail "$file was not downloaded whole"
done
[ ! -e "$work/dl/missing.htm" ] || fail "a missing page was saved"
open_item 1001 "$site/index.htm"
wait_item 1001 "$site/index.htm|$site/a.htm"
wait_item 1001 "$site/index.htm|$site/Pics/A.GIF"
shot "$links" "$work/crawled.png"

echo "step 3: Open opens the page in the editor"
click_item 1001 "$site/index.htm|$site/a.htm"
sleep 0.5
click_control 30115
share=$(wait_colour "$win" '#CC6633' 0.02) || fail "the page a.htm does not show in the editor ($share)"

echo "step 4: the menu item shows the same window again; Save Tree, then Load Tree gives the same tree"
# The page came to the front: the command raises the window as it left it.
submenu_choose "$win" File "File Transfers" "Download a Web or FTP Site..."
links=$(find_window '^Site Link Sturcture$' 10) || fail "the window went"
wait_until 10 dialog_control_shown "tree:1001:$site/index.htm|$site/a.htm" || fail "the window lost its tree"
before=$(tree_names)
click_control 1366
chooser=$(wait_other_window 20 "$win" "$links") || fail "no save dialog"
file_path "$chooser" "$work/links.tre"
wait_until 20 test -s "$work/links.tre" || fail "no tree file written"
wait_window_gone '^Save As$' 10 || fail "the save dialog stays"
click_control 1367
chooser=$(wait_other_window 20 "$win" "$links") || fail "no open dialog"
file_path "$chooser" "$work/links.tre" open
wait_window_gone '^Open$' 10 || fail "the open dialog stays"
wait_until 20 dialog_control_shown "$top" || fail "the loaded tree shows no start page"
open_item 1001 "$site/index.htm"
wait_item 1001 "$site/index.htm|$site/a.htm"
sleep 0.5
[ "$(tree_names)" = "$before" ] || fail "the loaded tree differs: $(tree_names) / $before"

echo "step 5: Upload sends the download folder to the FTP server"
press_control 1559
find_window '^Upload Web Site$' 10 >/dev/null || fail "no Upload Web Site dialog"
wait_until 10 dialog_control_shown 1001 || fail "Upload Web Site reports no field"
replace_field 1001 "ftp://127.0.0.1:$ftp_port/www"
replace_field 1002 vivadov
replace_field 1003 secret
press_control 1
wait_window_gone '^Upload Web Site$' 60 || fail "Upload Web Site stays open"
# The last file may still be on its way when the dialog has gone.
wait_until 30 diff -rq "$work/dl" "$work/ftp/www" >/dev/null ||
  fail "the server's copy differs from the download folder: $(diff -rq "$work/dl" "$work/ftp/www")"
shot root "$work/uploaded.png"

echo "step 6: a double click on a leaf opens its page"
open_item 1001 "$site/index.htm|$site/a.htm"
wait_item 1001 "$site/index.htm|$site/a.htm|$site/b.htm"
open_item 1001 "$site/index.htm|$site/a.htm|$site/b.htm"
share=$(wait_colour "$win" '#339966' 0.02) || fail "the page b.htm does not show in the editor ($share)"

echo "step 7: Directory is the folder chooser; an empty folder made there takes the next crawl"
# The first web server ends after a minute: one that lasts, with the
# routes of the tests' own server.
python3 -u "$src/tests/servers/http_server.py" "$work/web" --lifetime 300 >"$work/routed.log" 2>&1 &
helpers="$helpers $!"
routed_port=
wait_until 20 grep -q '^port ' "$work/routed.log" || fail "the second web server did not start"
routed_port=$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/routed.log")
submenu_choose "$win" File "File Transfers" "Download a Web or FTP Site..."
links=$(find_window '^Site Link Sturcture$' 10) || fail "the window went"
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

echo "step 8: a crawl that stalls shows the Remote accessing window; Stop ends it"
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
  xwininfo -root -children | grep -E '"(Remote accessing|Site Link Sturcture)"' | head -n 1 |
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

echo "step 9: a tree file of 20,000 siblings loads at once"
python3 - "$work/wide.tre" <<'PY'
import struct, sys
def text(s):
    b = s.encode()
    return bytes([len(b)]) + b
out = struct.pack("<i", 1) + text("index.htm") + struct.pack("<ii", 0, 20000)
for i in range(20000):
    out += text("p%d.htm" % ((i * 7919) % 20000)) + struct.pack("<ii", 1, 0)
open(sys.argv[1], "wb").write(out)
PY
click_at "$loadx" "$loady"
chooser=$(wait_other_window 20 "$win" "$links") || fail "no open dialog"
file_path "$chooser" "$work/wide.tre" open
wait_window_gone '^Open$' 10 || fail "the open dialog stays"
wait_until 30 dialog_control_shown "tree:1001:index.htm" || fail "the wide tree does not show"
open_item 1001 "index.htm"
wait_until 30 dialog_control_shown "tree:1001:index.htm|p0.htm" || fail "the wide tree's items do not show"
shot "$links" "$work/wide.png"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo PASS
