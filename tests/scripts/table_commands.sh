#!/usr/bin/env bash
# The Table menu in the running editor, on a page with a bordered table of
# three columns and two rows: a click in a cell of the second row, then
# Table > Add Row After through the menu report; Ctrl+S writes a third
# row of three empty cells. Ctrl+Z and Ctrl+S write the page's first save
# again, byte for byte.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
cp "$src/tests/fixtures/shell/table_page.htm" "$work/page.htm"
open_blue_page

# The second row of text, its second word: the click goes on its middle.
read -r pw ph px py <<<"$(page_box "$work/shot.png")"
read -r top bottom < <(text_rows "$work/shot.png" | sed -n 2p)
[ -n "${bottom:-}" ] || fail "the table does not show two rows of text"
read -r -a spans <<<"$(band_spans "$work/shot.png" "$px" "$top" "$pw" $((bottom - top + 1)) | paste -s -d ' ')"
[ "${#spans[@]}" -ge 4 ] || fail "the second row shows no second word: ${spans[*]:-}"
xdotool mousemove --window "$win" $(((spans[2] + spans[3]) / 2)) $(((top + bottom) / 2)) click 1
park_pointer

# A first save without a change: the page as the editor writes it.
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
cp "$work/page.htm" "$work/first.htm"
rows() { saved_body "$1" | grep -o -i '<tr' | wc -l; }
[ "$(rows "$work/first.htm")" -eq 2 ] || fail "the first save holds $(rows "$work/first.htm") rows"

menu_choose "$win" Table "Add Row After"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page after Add Row After"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved body: $body"
[ "$(rows "$work/page.htm")" -eq 3 ] || fail "Add Row After did not write a third row: $body"
expected='<table border="1"><tr><td>aaa</td><td>bbb</td><td>ccc</td></tr>'
expected+='<tr><td>ddd</td><td>eee</td><td>fff</td></tr><tr><td></td><td></td><td></td></tr></table>'
[ "${body,,}" = "${expected,,}" ] || fail "the new row is not the last with three empty cells: $body"

press "$win" ctrl+z
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page after Ctrl+Z"
cmp -s "$work/page.htm" "$work/first.htm" || fail "Ctrl+Z did not give the first save back: $(diff "$work/first.htm" "$work/page.htm")"
echo "ok"
exit 0
