#!/usr/bin/env bash
# Tables in the running editor, on a page with a bordered table of three
# columns and two rows. Tab walks the cells left to right and row by row:
# a letter typed after each Tab shows at the start of the next cell, and
# only that cell's word grows. Tab in the last cell adds a row; a long
# word typed in its first cell widens the first column, so the words of
# the columns right of it move right. Shift+Tab goes back to the last cell
# of the row above. Ctrl+S writes the third row with the typed word and
# every letter in its cell.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
cp "$src/tests/fixtures/shell/table_page.htm" "$work/page.htm"
open_blue_page

# The page's blue, where the table's words are looked for.
read -r pw ph px py <<<"$(page_box "$work/shot.png")"

# cell_text PICTURE X Y WIDTH HEIGHT SCALE...: that box of the picture as
# text pixels (ImageMagick's txt: format), white on black and scaled as
# asked. Text counts whether it is drawn light or dark on the blue; the
# grey borders and the caret count as background.
cell_text() {
  convert "$1" -crop "${4}x${5}+$2+$3" +repage -alpha off -colorspace Gray -solarize 50% -threshold 20% -negate \
    "${@:6}" -colorspace Gray -depth 8 txt:-
}

# grid PICTURE: one line per row of the page's text, top to bottom:
# "left right" of each of its words, in one line.
grid() {
  local top bottom
  while read -r top bottom; do
    cell_text "$1" "$px" "$top" "$pw" $((bottom - top + 1)) -scale "${pw}x1!" -threshold 0 | ink_runs 1 "$px" 3 |
      paste -s -d " "
  done < <(cell_text "$1" "$px" "$py" "$pw" "$ph" -scale "1x${ph}!" -threshold 0 | ink_runs 2 "$py" 2)
}

# wait_grid CHECK ARGS...: takes screenshots for up to 8 s until
# "CHECK ARGS... GRID" holds for the grid of the page's words, left in now.
wait_grid() {
  local until=$((SECONDS + 8))
  while [ "$SECONDS" -lt "$until" ]; do
    sleep 0.2
    shot "$win" "$work/shot.png"
    now=$(grid "$work/shot.png")
    "$@" "$now" && return 0
  done
  return 1
}

# word ROW COLUMN GRID: "left right" of that word (from 1) of the grid.
word() {
  local -a spans
  read -r -a spans <<<"$(sed -n "${1}p" <<<"$3")"
  echo "${spans[$((2 * $2 - 2))]:-} ${spans[$((2 * $2 - 1))]:-}"
}

# typed_into ROW COLUMN BEFORE AFTER: the grids show as many rows and
# words, of which only the one at ROW, COLUMN is wider after (by a letter).
typed_into() {
  awk -v row="$1" -v col="$2" -v before="$3" '
    BEGIN { n = split(before, lines, "\n") }
    {
      if (split(lines[NR], b, " ") != NF) exit 1
      for (i = 1; i < NF; i += 2) {
        grown = ($(i + 1) - $i) - (b[i + 1] - b[i])
        if (NR == row && i == 2 * col - 1) { if (grown < 4) exit 1 }
        else if (grown < -1 || grown > 1) exit 1
      }
    }
    END { if (NR != n) exit 1 }' <<<"$4"
}

# words ROW GRID: how many words that row of the grid shows.
words() { echo $(($(sed -n "${1}p" <<<"$2" | wc -w) / 2)); }

now=
before=$(grid "$work/shot.png")
echo "table before:"
echo "$before"
[ "$(wc -l <<<"$before")" -eq 2 ] || fail "the table shows $(wc -l <<<"$before") rows of text, not 2"
for r in 1 2; do
  [ "$(words $r "$before")" -eq 3 ] || fail "row $r of the table does not show 3 words"
done
read -r first_left _ <<<"$(word 1 1 "$before")"
read -r second_left _ <<<"$(word 1 2 "$before")"
read -r third_left _ <<<"$(word 1 3 "$before")"
[ "$first_left" -lt "$second_left" ] && [ "$second_left" -lt "$third_left" ] ||
  fail "the cells of the first row do not stand side by side"

# The caret starts in the first cell; each Tab and letter goes one cell
# on. End takes the caret past the word, where it cannot split it on the
# screenshot.
letters=(q r s t u)
cells=("1 2" "1 3" "2 1" "2 2" "2 3")
press "$win" Home
for i in 0 1 2 3 4; do
  xdotool key --clearmodifiers Tab
  xdotool type --delay 30 "${letters[$i]}"
  xdotool key --clearmodifiers End
  read -r r c <<<"${cells[$i]}"
  wait_grid typed_into "$r" "$c" "$before" ||
    fail "\"${letters[$i]}\" does not show in row $r, column $c: $(echo; echo "$now")"
  before=$now
done
echo "walked:"
echo "$before"

# row_added GRID: a third row shows one word under the first column's,
# whose column has widened: the second column's words stand right of it.
row_added() {
  local new_left new_right moved_left
  [ "$(wc -l <<<"$1")" -eq 3 ] && [ "$(words 3 "$1")" -eq 1 ] || return 1
  read -r new_left new_right <<<"$(word 3 1 "$1")"
  read -r moved_left _ <<<"$(word 1 2 "$1")"
  [ "$new_left" -ge $((first_left - 1)) ] && [ "$new_left" -le $((first_left + 1)) ] &&
    [ "$new_right" -lt "$moved_left" ] && [ "$moved_left" -ge $((second_left + 30)) ]
}

# Tab in the last cell: a new row, whose first cell takes a long word.
xdotool key --clearmodifiers Tab
xdotool type --delay 30 "wwwwwwwwwwww"
xdotool key --clearmodifiers End
# The word may still be coming in: two looks in a row must agree.
settled=
while [ "$now" != "$settled" ]; do
  settled=${now:-none}
  wait_grid row_added ||
    fail "no new row with a widened first column (its words began at $first_left, the second's at $second_left): $(echo; echo "$now")"
done
echo "new row:"
echo "$now"

# Shift+Tab: back to the last cell of the row above.
before=$now
xdotool key --clearmodifiers shift+Tab
xdotool type --delay 30 "v"
xdotool key --clearmodifiers End
wait_grid typed_into 2 3 "$before" || fail "\"v\" does not show in row 2, column 3: $(echo; echo "$now")"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved body: $body"
# Every letter in its cell, the typed text in the cell's own text (the
# paragraph the editor keeps there stays unwritten), the new row after the
# last with its first cell holding the word.
expected='<table border="1"><tr><td>aaa</td><td>qbbb</td><td>rccc</td></tr>'
expected+='<tr><td>sddd</td><td>teee</td><td>vufff</td></tr>'
expected+='<tr><td><p>wwwwwwwwwwww</p></td><td></td><td></td></tr></table>'
[ "$body" = "$expected" ] || fail "the saved page holds $(cat "$work/page.htm")"
echo "ok"
exit 0
