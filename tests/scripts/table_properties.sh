#!/usr/bin/env bash
# Table editing in the running editor, from start to end, on a page with a
# 3x3 table of BORDER 1, 400 pixels wide. A click in a cell, then Table >
# Table Properties... from the menu bar opens the dialog; border 6, "Set
# backgro&und" and the palette's red cell, then OK: the table shows red
# with a border at least 6 pixels wide. Then the first column's border is
# dragged 60 pixels right: the program's pointer report
# (VIVADOV_POINTER_REPORT: the screen point and cursor kind of each move)
# finds the border (kind 9) between the first two words of the first row,
# and after the drag 60 pixels further right. Ctrl+S writes BORDER 6,
# BGCOLOR #FF0000 and every cell's width as a percentage, the first row's
# summing to 100. Two Ctrl+Z (the drag, then the dialog) and Ctrl+S write
# the table as it was read.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export VIVADOV_POINTER_REPORT=$work/pointer.txt
table='<table border=1 width=400><tr><td>aaa</td><td>bbb</td><td>ccc</td></tr>'
table+='<tr><td>ddd</td><td>eee</td><td>fff</td></tr><tr><td>ggg</td><td>hhh</td><td>iii</td></tr></table>'
start_blue_page "$table"

eval "$(xdotool getwindowgeometry --shell "$win")"
wx=$X
wy=$Y

# row_words PICTURE: "left right" of each word of the table's first row:
# the first row of light text with three spans at least 8 pixels wide (a
# light table border is a row or a column of its own); sets word_top and
# word_bottom to that row.
row_words() {
  local top bottom w h x y spans
  read -r w h x y <<<"$(text_box "$1")"
  while read -r top bottom; do
    spans=$(band_spans "$1" "$x" "$top" "$w" $((bottom - top + 1)) | awk '$2 - $1 >= 7')
    if [ "$(wc -l <<<"$spans")" -ge 3 ]; then
      word_top=$top
      word_bottom=$bottom
      echo "$spans"
      return 0
    fi
  done < <(text_rows "$1")
}

row_words "$work/shot.png" >"$work/words.txt"
words=$(cat "$work/words.txt")
read -r first_left first_right second_left _ <<<"$(echo $words)"
[ -n "$second_left" ] || fail "the first row does not show two words: $words"
row_y=$(((word_top + word_bottom) / 2))
xdotool mousemove --window "$win" $(((first_left + first_right) / 2)) "$row_y" click 1
park_pointer

menu_choose "$win" Table "Table Properties..."
dialog=$(find_window '^Table Properties$' 10) || fail "no Table Properties dialog"
wait_until 10 dialog_control_shown 1032 || fail "the dialog reports no border field"
click_control 1032
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 "6"
click_control 1947 # Set background: the colour choice
click_control 1013 # the colour's palette
click_palette_cell '#FF0000'
palette_gone() { [ "$(screen_box '#FF0000')" != "$cell" ]; }
wait_until 10 palette_gone || fail "the palette stays open"
click_control 1 # OK
park_pointer
wait_window_gone '^Table Properties$' || fail "the dialog is still open"

# The table shows red; left of the red, up to the page's blue, lies the
# border: at least 6 pixels of neither.
red_box() {
  shot "$win" "$work/after.png"
  read -r bw bh bx by <<<"$(convert "$work/after.png" -alpha off -fill black +opaque '#FF0000' -fill white \
    -opaque '#FF0000' -trim -format '%w %h %X %Y' info: | tr -d '+')"
  [ "${bw:-0}" -gt 100 ] && [ "${bh:-0}" -gt 30 ]
}
wait_until 10 red_box || fail "the table does not show red (${bw:-?}x${bh:-?})"
mid=$((by + bh / 2))
border=0
for ((i = bx - 1; i > bx - 40 && i >= 0; i--)); do
  colour=$(convert "$work/after.png" -alpha off -crop "1x1+$i+$mid" +repage -format '%[hex:p{0,0}]' info:)
  [ "${colour:0:6}" = "3366CC" ] && break
  border=$((border + 1))
done
echo "red table ${bw}x$bh at $bx,$by; border $border px"
[ "$border" -ge 6 ] || fail "the border is $border pixels wide"

# kind_at X Y: moves the pointer to that window point and prints the cursor
# kind the program reported for it. A loaded program may miss a move of
# one pixel: the pointer then leaves the point and comes back, three times
# at most.
reported_at() { tail -n 1 "$work/pointer.txt" 2>/dev/null | grep -q "^$(($1 + wx)) $(($2 + wy)) "; }
kind_at() {
  local try
  for try in 1 2 3; do
    xdotool mousemove --window "$win" "$1" "$2"
    wait_until 4 reported_at "$1" "$2" && break
    [ "$try" = 3 ] && return 1
    xdotool mousemove --window "$win" "$1" $(($2 + 1))
    sleep 0.2
  done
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
# The wider outer border moved the cells right and down by what it grew;
# the cell borders, light on red, hide the words from the picture, so the
# pointer report alone finds the column border.
first_right=$((first_right + border - 1))
second_left=$((second_left + border - 1))
row_y=$((row_y + border - 1))
pointer_moved() { [ -s "$work/pointer.txt" ]; }
: >"$work/pointer.txt"
xdotool mousemove --window "$win" "$first_right" $((row_y + 1))
wait_until 3 pointer_moved || xdotool mousemove --window "$win" "$first_right" "$row_y"
wait_until 3 pointer_moved || fail "no pointer report from the page"
column=$(border_between $((first_right + 1)) $((second_left - 1)) "$row_y") ||
  fail "no column border between the first two words ($first_right..$second_left at y $row_y): $(tail -n 12 "$work/pointer.txt" | paste -sd,)"
echo "first column border at x $column"

drag_pointer "$win" "$column" "$row_y" $((column + 60)) "$row_y"
park_pointer

xdotool mousemove --window "$win" $((column + 30)) $((row_y + 1))
moved_column=$(border_between $((column + 50)) $((column + 70)) "$row_y") ||
  fail "no column border 50 to 70 pixels right of $column"
echo "the border moved from x $column to x $moved_column"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm")
echo "saved: $body"
grep -qiE '<table [^>]*border="?6"?' <<<"$body" || fail "no BORDER 6"
grep -qiE '<table [^>]*bgcolor="?#FF0000"?' <<<"$body" || fail "no BGCOLOR #FF0000"
first_row=$(sed -e 's/<\/[tT][rR]>.*//' <<<"$body")
sum=$(grep -oiE 'width="[0-9]+%"' <<<"$first_row" | grep -oE '[0-9]+' | paste -sd+ | bc)
cells=$(grep -oiE '<td[^>]*>' <<<"$body" | wc -l)
percent_cells=$(grep -oiE '<td[^>]*width="[0-9]+%"[^>]*>' <<<"$body" | wc -l)
[ "$sum" = 100 ] || fail "the first row's widths sum to ${sum:-nothing}, not 100"
[ "$cells" -eq 9 ] && [ "$percent_cells" -eq 9 ] || fail "$percent_cells of $cells cells have a percentage"

# Two undo steps: the drag, then the dialog's changes.
press "$win" ctrl+z
press "$win" ctrl+z
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not save after Undo"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "after two Undo: $body"
[ "$(tr 'A-Z' 'a-z' <<<"$body")" = "$(tr 'A-Z' 'a-z' <<<"$table" | sed -e 's/border=1 width=400/border="1" width="400"/')" ] ||
  fail "two Ctrl+Z did not bring the table back as it was read"
echo "PASS"
