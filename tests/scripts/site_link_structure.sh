#!/usr/bin/env bash
# The Site Link Structure window in the running editor: File > File
# Transfers > "Download a Web or FTP Site..." opens it and its tree grows
# with the window; Connect crawls a site served over HTTP on 127.0.0.1
# into a new local folder and the tree shows its pages; "&Open" opens a
# page of the tree in the editor; Save Tree then Load Tree gives the same
# tree; "&Upload" sends the download folder to an FTP server on
# 127.0.0.1; a double click on a leaf opens its page.
# (site_link_crawl_stop.sh: the folder chooser and Stop;
# site_link_wide_tree.sh: a tree file of 20,000 siblings.)
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/link_structure.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export HOME=$work

make_site
mkdir -p "$work/ftp/www"
start_web_server "$work/web"
start_ftp_server "$work/ftp"
site="http://127.0.0.1:$port/site"

start_blue_page '<p>Site links</p>'

echo "step 1: the menu item opens the window"
open_link_structure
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
links=$(find_window '^Site Link Structure$' 10) || fail "the window went"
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
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo PASS
