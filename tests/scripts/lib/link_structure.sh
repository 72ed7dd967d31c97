# The Site Link Structure window in the window scripts (sourced, not run
# as a test). Needs: win (the main window), pid and the dialog report
# (VIVADOV_DIALOG_RECTS at $work/dialog.txt).

# open_link_structure: File > File Transfers > "Download a Web or FTP
# Site..." shows the window (links) with its address box.
open_link_structure() {
  submenu_choose "$win" File "File Transfers" "Download a Web or FTP Site..."
  links=$(find_window '^Site Link Structure$' 10) || fail "no Site Link Structure window"
  wait_until 10 dialog_control_shown 1000 || fail "the window reports no address box"
}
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
# start_routed_server: the tests' own web server on $work/web, with its
# routes (pages that stall), for five minutes, at $routed_port.
start_routed_server() {
  python3 -u "$src/tests/servers/http_server.py" "$work/web" --lifetime 300 >"$work/routed.log" 2>&1 &
  helpers="$helpers $!"
  routed_port=
  wait_until 20 grep -q '^port ' "$work/routed.log" || fail "the web server did not start"
  routed_port=$(sed -n 's/^port \([0-9]*\)$/\1/p' "$work/routed.log")
}
# make_site: three pages and a picture under $work/web/site.
make_site() {
  mkdir -p "$work/web/site/Pics"
  printf '<html><body><a href="a.htm">A</a> <img src="Pics/A.GIF"> <a href="missing.htm">gone</a></body></html>\n' \
    >"$work/web/site/index.htm"
  printf '<html><body bgcolor="#CC6633"><a href="b.htm">B</a> <a href="index.htm">home</a></body></html>\n' \
    >"$work/web/site/a.htm"
  printf '<html><body bgcolor="#339966"><p>b</p></body></html>\n' >"$work/web/site/b.htm"
  cp "$src/tests/fixtures/pictures/corner.gif" "$work/web/site/Pics/A.GIF"
}
