#!/usr/bin/env bash
# Text Properties in the running editor: a double-click selects a word,
# Format > Text... opens the dialog on it, Bold is checked, the foreground
# leaves the page's default and takes the red cell of the colour palette;
# after OK the word shows red, and Ctrl+S writes B and FONT COLOR="#FF0000"
# around that word only.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page '<p>Hello world again</p>'

# The second word of the line.
shot "$win" "$work/page-shot.png"
# Letters a few pixels apart may come as spans of their own: the two
# widest gaps split the line into its three words.
mapfile -t spans < <(word_spans "$work/page-shot.png" | awk '
  { left[NR] = $1; right[NR] = $2 }
  END {
    for (i = 2; i <= NR; i++) gap[i] = left[i] - right[i - 1]
    a = 0; b = 0
    for (i = 2; i <= NR; i++) if (!a || gap[i] > gap[a]) a = i
    for (i = 2; i <= NR; i++) if (i != a && (!b || gap[i] > gap[b])) b = i
    if (a > b) { t = a; a = b; b = t }
    if (NR < 3) exit
    print left[1], right[a - 1]; print left[a], right[b - 1]; print left[b], right[NR]
  }')
[ "${#spans[@]}" -eq 3 ] || fail "expected three words, saw: ${spans[*]}"
read -r left right <<<"${spans[1]}"
read -r top bottom <<<"$(text_rows "$work/page-shot.png" | head -n 1)"
xdotool mousemove --window "$win" $(((left + right) / 2)) $(((top + bottom) / 2))
xdotool click --repeat 2 --delay 80 1
park_pointer

menu_choose "$win" Format "Text..."
dialog=$(find_window '^Text Properties$' 10) || fail "no Text Properties dialog"
wait_until 10 dialog_control_shown 1106 || fail "the dialog reports no Bold box"
click_control 1106 # Bold
click_control 2250 # Use Default off
click_control 1055 # the foreground colour's palette
click_palette_cell '#FF0000'
# The palette closes: the red on the screen is no longer its cell.
palette_gone() { [ "$(screen_box '#FF0000')" != "$cell" ]; }
wait_until 10 palette_gone || fail "the palette stays open"
click_control 1 # OK
park_pointer
wait_window_gone '^Text Properties$' || fail "the dialog is still open"

# Red glyph pixels where the word is, none on the other words, once a click
# after the line has dropped the selection (whose highlight is not the
# text's colour).
read -r l2 r2 <<<"${spans[2]}"
xdotool mousemove --window "$win" $((r2 + 40)) $(((top + bottom) / 2)) click 1
park_pointer
red_pixels() {
  convert "$work/after.png" -crop "$(($2 - $1 + 8))x$((bottom - top + 8))+$(($1 - 4))+$((top - 4))" +repage \
    -alpha off -fuzz 30% -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -colorspace Gray \
    -format '%[fx:int(mean * w * h)]' info:
}
read -r l0 r0 <<<"${spans[0]}"
# The word shows red once the selection's highlight has gone.
word_red() {
  shot "$win" "$work/after.png"
  on_word=$(red_pixels "$left" "$right")
  [ "$on_word" -gt 20 ]
}
wait_until 10 word_red
on_first=$(red_pixels "$l0" "$r0")
echo "red pixels: word $on_word, first word $on_first"
[ "$on_word" -gt 20 ] || fail "the word does not show red"
[ "$on_first" -lt 3 ] || fail "red reaches the first word"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm")
echo "saved: $body"
inner=${body#*Hello }
inner=${inner%% again*}
[ "$inner" != "$body" ] || fail "the words around the changed one moved: $body"
grep -q 'world' <<<"$inner" || fail "the word is lost"
grep -qi '<b>' <<<"$inner" || fail "no B around the word"
# The saver writes markup in its own spelling (lower case, quotes only
# where a value needs them).
grep -qiE '<font [^>]*color="?#FF0000"?' <<<"$inner" || fail "no FONT COLOR=\"#FF0000\" around the word"
grep -qi '<b>\|#FF0000' <<<"${body%%Hello*}" && fail "bold or red before the word: $body"
grep -qi '<b>\|#FF0000' <<<"${body##*again}" && fail "bold or red after the word: $body"
echo "PASS"
