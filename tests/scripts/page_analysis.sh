#!/usr/bin/env bash
# Tools > Page Analysis in the running editor, on a page with three links
# (one to a file beside it, one to a missing file, one to a place in the
# page) and a picture. The sheet "Vivadov Analyzer" lists the links (list
# 2147, as the program reports its rows); the download time page lists the
# page itself and the picture (list 2150) and writes the estimate; Escape
# closes the sheet and the page stays unchanged.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt

printf '<html><body></body></html>\n' >"$work/good.htm"
convert -size 40x30 xc:red "$work/pic.gif" || fail "no picture made"
start_blue_page '<h2 id="overview">Overview</h2><p><a href="good.htm">good</a> and <a href="missing.htm">gone</a> <img src="pic.gif"> <a href="#overview">up</a></p>'

rows() { grep -c "^row:$1:" "$work/dialog.txt" 2>/dev/null; }
rows_are() { [ "$(rows "$1")" = "$2" ]; }

rm -f "$work/dialog.txt"
menu_choose "$win" Tools "Page Analysis..."
sheet=$(find_window '^Vivadov Analyzer$' 20) || fail "no Vivadov Analyzer sheet"
wait_until 20 rows_are 2147 3 || fail "the link list does not show three rows: $(cat "$work/dialog.txt" 2>/dev/null)"
grep -q "^row:2147:good.htm " "$work/dialog.txt" || fail "no row of good.htm: $(grep '^row:' "$work/dialog.txt")"
grep -q "^row:2147:missing.htm " "$work/dialog.txt" || fail "no row of missing.htm"
grep -q "^row:2147:#overview " "$work/dialog.txt" || fail "no row of #overview"
shot_settled "$sheet" "$work/links.png"

# The download time page: the next tab, from the focus on "&Check remote
# links" (the list would take the key for itself); the check it starts
# again has no remote link to ask.
click_control 2148
wait_until 20 rows_are 2147 3 || fail "the link list does not show three rows after a second check"
press "$sheet" ctrl+Page_Down
wait_until 20 rows_are 2150 2 || fail "the download time list does not show the page and the picture: $(grep '^row:' "$work/dialog.txt")"
grep -q "^row:2150:$work/pic.gif " "$work/dialog.txt" || fail "no row of pic.gif"
shot_settled "$sheet" "$work/download.png"
grep -q "^row:2150:This%20Page \|^row:2150:page.htm " "$work/dialog.txt" || fail "no row of the page itself"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/links.png "$work"/download.png "$VIVADOV_KEEP_SHOTS"/

press "$sheet" Escape
wait_window_gone '^Vivadov Analyzer$' 20 || fail "the sheet stays open after Escape"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS"
