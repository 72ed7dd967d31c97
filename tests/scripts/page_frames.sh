#!/usr/bin/env bash
# A page given on the command line opens in a page frame under the main
# window, read, laid out and painted (its BODY background shows); a second
# page opens through File > Open in its own frame; File > Save writes it.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
cp "$src/tests/fixtures/shell/blue_page.htm" "$work/blue.htm"
cp "$src/tests/fixtures/shell/orange_page.htm" "$work/orange.htm"
touch -d '2001-01-01' "$work/orange.htm"

# 1. The page from the command line: menus, status bar and the page's
# blue background in its frame.
start_program "$work/blue.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page's background does not show ($share)"
h=$(identify -format '%h' "$work/shot.png")
for y in 0 $((h - 24)); do
  sd=$(convert "$work/shot.png" -crop "300x24+0+$y" -colorspace Gray -format '%[fx:standard_deviation]' info:)
  awk -v s="$sd" 'BEGIN { exit !(s > 0.01) }' || fail "no menu or status bar at y=$y"
done
echo "first page painted: blue share $share"

# 2. File > Open (Ctrl+O) with the second page: it shows in its own frame.
press "$win" ctrl+o
dlg=$(find_window 'Vivadov Open' 20) || fail "no open dialog"
sleep 0.5
press "$dlg" ctrl+l
xdotool type --delay 20 "$work/orange.htm"
sleep 0.3
xdotool key Return
share=$(wait_colour "$win" '#CC6633' 0.15) || fail "the second page does not show ($share)"
echo "second page painted: orange share $share"

# 3. File > Save (Ctrl+S) writes the active page.
save_with_ctrl_s "$win" "$work/orange.htm" || fail "File > Save did not write the page"
grep -qi 'bgcolor' "$work/orange.htm" || fail "the saved page lost its body: $(cat "$work/orange.htm")"
echo "ok"
exit 0
