#!/usr/bin/env bash
# Dragging a table's column border in the running editor, on a page with a
# bordered table 400 pixels wide of three rows and three columns. The program's pointer
# report (VIVADOV_POINTER_REPORT: the screen point and cursor kind of each
# move) finds the first column's right border between the first two words
# of the first row: there the pointer shows the column border (kind 9). A
# drag of 60 pixels right moves that border: the second word moves about
# 60 pixels right and the report finds the border there. Ctrl+S writes every
# cell's width as a percentage, the first row's summing to 100; Ctrl+Z and
# Ctrl+S write the table without widths again.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_POINTER_REPORT=$work/pointer.txt
table='<table border=1 width=400><tr><td>aaa</td><td>bbb</td><td>ccc</td></tr>'
table+='<tr><td>ddd</td><td>eee</td><td>fff</td></tr><tr><td>ggg</td><td>hhh</td><td>iii</td></tr></table>'
start_blue_page "$table"

eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X
wy=$Y

# row_words PICTURE: "left right" of each word of the first row of text.
row_words() {
  local top bottom w h x y
  read -r top bottom <<<"$(text_rows "$1" | head -n 1)"
  read -r w h x y <<<"$(text_box "$1")"
  band_spans "$1" "$x" "$top" "$w" $((bottom - top + 1))
}

# kind_at X Y: moves the pointer to that window point and prints the cursor
# kind the program reported for it (waiting up to 3 s for the report).
reported_at() { tail -n 1 "$work/pointer.txt" 2>/dev/null | grep -q "^$(($1 + wx)) $(($2 + wy)) "; }
kind_at() {
  xdotool mousemove --window "$win" "$1" "$2"
  wait_until 3 reported_at "$1" "$2" || return 1
  tail -n 1 "$work/pointer.txt" | cut -d' ' -f3
}

# border_between FROM TO Y: the first x from FROM to TO where the pointer
# shows the column border; fails when none does.
border_between() {
  local x kind
  for ((x = $1; x <= $2; x++)); do
    kind=$(kind_at "$x" "$3") || fail "no pointer report for $x,$3"
    [ "$kind" = 9 ] && { echo "$x"; return 0; }
  done
  return 1
}

words=$(row_words "$work/shot.png")
echo "first row's words: $(echo $words)"
read -r _ first_right second_left _ <<<"$(echo $words)"
[ -n "$second_left" ] || fail "the first row does not show two words"
read -r top bottom <<<"$(text_rows "$work/shot.png" | head -n 1)"
row_y=$(((top + bottom) / 2))
# The pointer enters the page first: the move that enters reports nothing.
pointer_in() { [ -s "$work/pointer.txt" ]; }
xdotool mousemove --window "$win" "$first_right" $((row_y + 1))
wait_until 3 pointer_in || xdotool mousemove --window "$win" "$first_right" "$row_y"
wait_until 3 pointer_in || fail "no pointer report from the page"
border=$(border_between $((first_right + 1)) $((second_left - 1)) "$row_y") ||
  fail "no column border between the first two words ($first_right..$second_left at y $row_y): $(cat "$work/pointer.txt" | tail -n 12 | paste -sd,)"
echo "first column border at x $border"

drag_pointer "$win" "$border" "$row_y" $((border + 60)) "$row_y"
park_pointer

# moved: the second word stands about 60 pixels further right.
moved() {
  shot "$win" "$work/shot.png"
  read -r _ _ moved_left _ <<<"$(echo $(row_words "$work/shot.png"))"
  [ -n "$moved_left" ] && [ "$moved_left" -ge $((second_left + 50)) ] && [ "$moved_left" -le $((second_left + 70)) ]
}
moved_left=
wait_until 8 moved || fail "the second word did not move right: $(echo $(row_words "$work/shot.png"))"
xdotool mousemove --window "$win" $((border + 30)) $((row_y + 1))
wait_until 3 pointer_in || fail "no pointer report from the page"
moved_border=$(border_between $((border + 50)) $((border + 70)) "$row_y") ||
  fail "no column border 50 to 70 pixels right of $border"
echo "the border moved from x $border to x $moved_border"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
first_row=$(sed -e 's/<\/[tT][rR]>.*//' <<<"$body")
sum=$(grep -oiE 'width="[0-9]+%"' <<<"$first_row" | grep -oE '[0-9]+' | paste -sd+ | bc)
cells=$(grep -oiE '<td[^>]*>' <<<"$body" | wc -l)
percent_cells=$(grep -oiE '<td[^>]*width="[0-9]+%"[^>]*>' <<<"$body" | wc -l)
[ "$sum" = 100 ] || fail "the first row's widths sum to ${sum:-nothing}, not 100"
[ "$cells" -eq 9 ] && [ "$percent_cells" -eq 9 ] || fail "$percent_cells of $cells cells have a percentage"

press "$win" ctrl+z
save_again "$win" "$work/page.htm" || fail "Ctrl+S after Ctrl+Z did not write the page"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "after undo: $body"
[ "$(tr 'A-Z' 'a-z' <<<"$body")" = "$(tr 'A-Z' 'a-z' <<<"$table" | sed -e 's/border=1 width=400/border="1" width="400"/')" ] ||
  fail "Ctrl+Z did not bring the table back as it was read"
echo "PASS"
