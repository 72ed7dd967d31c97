#!/usr/bin/env bash
# The Table menu in the running editor, on a page with a bordered table of
# three columns and two rows: a click in a cell of the second row, then
# Table > Add Row After through the menu report; Ctrl+S writes a third
# row of three empty cells. Ctrl+Z and Ctrl+S write the page's first save
# again, byte for byte.
# Then, on a table with cells of two rows: Table > Merge Cells and a drag
# that starts in a cell's blank part (above its text) merges that cell
# with the next, keeping its colour; Table > Delete Row on the first row
# moves its cells of two rows down in their order. Headless Chromium,
# reading the saved page, lays the cells out in the rows and columns the
# editor wrote them in.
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

# The second page, in a new run.
kill -TERM "$pid"
wait_until 30 sh -c "! kill -0 $pid 2>/dev/null" || fail "vivadov did not end after SIGTERM"
wait "$pid" 2>/dev/null
cat >"$work/page.htm" <<'PAGE'
<html><body bgcolor="#3366CC" text="#FFFFFF">
<table border="1">
<tr><td rowspan="2" valign="top">aaa</td><td rowspan="2" valign="top">bbb</td><td>ccc</td></tr>
<tr><td>ddd</td></tr>
<tr><td>eee<br>eee<br>eee</td><td bgcolor="#993333">fff</td><td>ggg</td></tr>
</table>
</body></html>
PAGE
open_blue_page

# words LINE: "left right" of each word of that line of text, on one line.
words() {
  local top bottom
  read -r top bottom < <(text_rows "$work/shot.png" | sed -n "${1}p")
  [ -n "${bottom:-}" ] || return 1
  band_spans "$work/shot.png" "$px" "$top" "$pw" $((bottom - top + 1)) | paste -s -d ' '
}
# middle LINE: the y of the middle of that line of text.
middle() { text_rows "$work/shot.png" | sed -n "${1}p" | awk '{ print int(($1 + $2) / 2) }'; }

# Five lines of text: aaa bbb ccc; ddd; eee; eee fff ggg; eee. The cells
# of the third row stand in its middle: fff and ggg on its second line.
read -r pw ph px py <<<"$(page_box "$work/shot.png")"
[ "$(text_rows "$work/shot.png" | wc -l)" -eq 5 ] ||
  fail "the table does not show five lines of text: $(text_rows "$work/shot.png" | paste -s -d ' ')"
read -r -a first <<<"$(words 1)"
read -r -a fourth <<<"$(words 4)"
[ "${#first[@]}" -eq 6 ] && [ "${#fourth[@]}" -eq 6 ] ||
  fail "the first and fourth lines do not show three words each: ${first[*]} / ${fourth[*]}"
read -r -a second <<<"$(words 2)"
xdotool mousemove --window "$win" $(((second[0] + second[1]) / 2)) "$(middle 2)" click 1
park_pointer

# Merge Cells waits for a drag: from fff's cell above its text (beside the
# first line of eee) to ggg.
menu_choose "$win" Table "Merge Cells"
drag_pointer "$win" $(((fourth[2] + fourth[3]) / 2)) "$(middle 3)" $(((fourth[4] + fourth[5]) / 2)) "$(middle 4)"
park_pointer
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page after the merge (a message may be open)"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "merged: $body"
case "$body" in
*'<td bgcolor="#993333" colspan="2">fff<br>ggg</td></tr>'*) ;;
*) fail "fff and ggg are not one cell with fff's colour: $body" ;;
esac

# Delete Row on ccc's row.
shot_settled "$win" "$work/shot.png"
read -r -a first <<<"$(words 1)"
[ "${#first[@]}" -eq 6 ] || fail "the first line does not show three words after the merge: ${first[*]}"
xdotool mousemove --window "$win" $(((first[4] + first[5]) / 2)) "$(middle 1)" click 1
park_pointer
menu_choose "$win" Table "Delete Row"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page after Delete Row"
echo "saved: $(saved_body "$work/page.htm")"

# The cells as the editor wrote them and as Chromium lays them out: the
# copy Chromium reads marks each cell with the left edge it drew it at.
cells="$src/tests/scripts/table_cells.py"
python3 "$cells" grid "$work/page.htm" >"$work/editor.txt"
sed -e 's|</body>|<script>for (const c of document.querySelectorAll("td,th")) c.setAttribute("data-left", c.getBoundingClientRect().left);</script></body>|I' \
  "$work/page.htm" >"$work/measured.htm"
timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
  --user-data-dir="$work/chromium" --dump-dom "file://$work/measured.htm" >"$work/dom.htm" 2>/dev/null
python3 "$cells" layout "$work/dom.htm" >"$work/chromium.txt"
echo "editor:"
cat "$work/editor.txt"
echo "Chromium:"
cat "$work/chromium.txt"
expected=$'aaa@0 | bbb@1 | ddd@2\neee eee eee@0 | fff ggg@1'
[ "$(cat "$work/editor.txt")" = "$expected" ] || fail "the editor wrote the cells in another order"
cmp -s "$work/editor.txt" "$work/chromium.txt" || fail "Chromium places the cells elsewhere"
echo "ok"
exit 0
