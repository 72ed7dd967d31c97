#!/usr/bin/env bash
# A frameset page opens as its frames: ROWS "50%,50%" gives two panes of
# the full width, one over the other, each painting its own page (red and
# green). The active pane wears the dark-blue frame, and only that pane
# after any activation. Dragging the border between the panes resizes
# them live as one undo step of the frameset page that empties its redo
# list and writes ROWS back; a click on the border leaves no step.
# Printing prints the active pane's page. View Frameset Source shows the
# frameset page's HTML instead of the frames, and the frames again.
# The panes, borders and buttons are found through the program's report
# of them (VIVADOV_FRAMESET_REPORT): "pane INDEX X Y W H ACTIVE",
# "sash KEY X Y W H", "button PANE COMMAND X Y W H", "selected 0|1",
# "undo UNDO REDO" (the frameset page's own steps).
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_FRAMESET_REPORT=$work/frames.txt
export VIVADOV_PRINT_TO_PDF=$work/out.pdf
for f in two_rows red_page green_page; do
  cp "$src/tests/fixtures/frames/$f.htm" "$work/$f.htm"
done
touch -d '2001-01-01' "$work/two_rows.htm"

report() { cat "$work/frames.txt" 2>/dev/null; }
# pane INDEX: "X Y W H ACTIVE" of that pane, empty when not shown.
pane() { awk -v i="$1" '$1 == "pane" && $2 == i { print $3, $4, $5, $6, $7 }' "$work/frames.txt" 2>/dev/null; }
pane_count() { grep -c '^pane ' "$work/frames.txt" 2>/dev/null; }
undo_state() { awk '$1 == "undo" { print $2, $3 }' "$work/frames.txt" 2>/dev/null; }
active_panes() { awk '$1 == "pane" && $7 == 1 { print $2 }' "$work/frames.txt" 2>/dev/null | tr '\n' ' '; }
has_panes() { [ "$(pane_count)" = "$1" ]; }
undo_is() { [ "$(undo_state)" = "$1" ]; }
active_is() { [ "$(active_panes)" = "$1 " ]; }

# window coordinates of a screen point (the screenshots are of win).
read_window_origin() {
  eval "$(xdotool getwindowgeometry --shell "$win" | grep -E '^(X|Y)=')"
  wx=$X
  wy=$Y
}
# pixel PICTURE X Y (screen): the colour there as #RRGGBB.
pixel() {
  convert "$1" -format "%[hex:p{$(($2 - wx)),$(($3 - wy))}]" info: 2>/dev/null | cut -c1-6 | sed 's/^/#/'
}
# frame_around INDEX PICTURE: whether the dark-blue frame shows around the
# pane: the pixels one and two outside its top-left corner and its
# bottom-right corner.
frame_around() {
  local x y w h a
  read -r x y w h a <<<"$(pane "$1")"
  [ "$(pixel "$2" $((x - 1)) $((y + h / 2)))" = "#000080" ] &&
    [ "$(pixel "$2" $((x - 2)) $((y + h / 2)))" = "#000080" ] &&
    [ "$(pixel "$2" $((x + w)) $((y + h / 2)))" = "#000080" ] &&
    [ "$(pixel "$2" $((x + w / 2)) $((y + h + 1)))" = "#000080" ]
}
# one_frame ACTIVE: the frame is around that pane and not around the other.
one_frame() {
  local other=$((1 - $1))
  shot_settled "$win" "$work/shot.png"
  frame_around "$1" "$work/shot.png" || fail "no dark-blue frame around pane $1"
  ! frame_around "$other" "$work/shot.png" || fail "pane $other keeps a dark-blue frame too"
}
# sash_centre: "X Y" of the middle of the border between the two panes.
sash_centre() { awk '$1 == "sash" { print $3 + int($5 / 2), $4 + int($6 / 2) }' "$work/frames.txt" | head -n 1; }
# drag_sash DY: drags the border DY pixels down (screen coordinates).
drag_sash() {
  local sx sy i
  read -r sx sy <<<"$(sash_centre)"
  [ -n "$sx" ] || fail "no border in the report: $(report)"
  xdotool mousemove "$sx" "$sy"
  sleep 0.2
  xdotool mousedown 1
  for i in 1 2 3 4 5 6; do
    xdotool mousemove "$sx" $((sy + $1 * i / 6))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  park_pointer
}

# 1. The frameset page shows two full-width panes, red over green.
start_program "$work/two_rows.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
wait_until 20 has_panes 2 || fail "the frames did not show: $(report)"
wait_colour "$win" '#CC3333' 0.08 >/dev/null || fail "the upper pane's red page does not show"
wait_colour "$win" '#33AA33' 0.08 >/dev/null || fail "the lower pane's green page does not show"
read_window_origin
read -r x0 y0 w0 h0 a0 <<<"$(pane 0)"
read -r x1 y1 w1 h1 a1 <<<"$(pane 1)"
[ "$x0" = "$x1" ] && [ "$w0" = "$w1" ] || fail "the panes are not of the full width: $(report)"
[ "$y1" -gt $((y0 + h0)) ] || fail "the second pane is not below the first: $(report)"
diff=$((h0 - h1))
[ "${diff#-}" -le 2 ] || fail "50%,50% gave panes of $h0 and $h1 pixels"
shot_settled "$win" "$work/shot.png"
[ "$(pixel "$work/shot.png" $((x0 + w0 / 2)) $((y0 + h0 - 4)))" = "#CC3333" ] || fail "the upper pane is not red"
[ "$(pixel "$work/shot.png" $((x1 + w1 / 2)) $((y1 + h1 - 4)))" = "#33AA33" ] || fail "the lower pane is not green"
echo "two panes: ${w0}x$h0 at $x0,$y0 and ${w1}x$h1 at $x1,$y1"

# 2. One dark-blue frame: around the first pane, then around the one
# clicked, never around both.
wait_until 30 active_is 0 || fail "the first pane is not the active one: $(report)"
one_frame 0
xdotool mousemove $((x1 + w1 / 2)) $((y1 + h1 / 2)) click 1
park_pointer
wait_until 30 active_is 1 || fail "a click did not make the lower pane active: $(report)"
one_frame 1
xdotool mousemove $((x0 + w0 / 2)) $((y0 + h0 / 2)) click 1
park_pointer
wait_until 30 active_is 0 || fail "a click did not make the upper pane active again: $(report)"
one_frame 0
echo "the dark-blue frame follows the active pane"

# 3. A drag of the border: the panes follow, one undo step, ROWS written.
undo_is "0 0" || fail "steps before any drag: $(undo_state)"
drag_sash 60
wait_until 30 undo_is "1 0" || fail "a drag did not leave one step: $(undo_state)"
read -r _ _ _ h0b _ <<<"$(pane 0)"
[ $((h0b - h0)) -ge 50 ] && [ $((h0b - h0)) -le 70 ] || fail "the upper pane went from $h0 to $h0b pixels"
# The frameset as a whole is selected: Undo takes the drag back.
press "$win" ctrl+z
wait_until 30 undo_is "0 1" || fail "Undo did not take the drag back: $(undo_state)"
read -r _ _ _ h0c _ <<<"$(pane 0)"
[ "$h0c" = "$h0" ] || fail "after Undo the upper pane is $h0c pixels, not $h0"
drag_sash 40
wait_until 30 undo_is "1 0" || fail "a drag after Undo did not empty the redo list: $(undo_state)"
# A click on the border leaves no step.
read -r sx sy <<<"$(sash_centre)"
xdotool mousemove "$sx" "$sy" click 1
park_pointer
sleep 0.5
undo_is "1 0" || fail "a click on the border changed the steps: $(undo_state)"
echo "border drags: one step each, redo emptied, a click none"
save_with_ctrl_s "$win" "$work/two_rows.htm" || fail "Ctrl+S did not save the frameset page"
rows=$(grep -io 'rows="[^"]*"' "$work/two_rows.htm")
echo "saved $rows"
[ -n "$rows" ] && [ "$rows" != 'ROWS="50%,50%"' ] || fail "ROWS was not written back: $(cat "$work/two_rows.htm")"

# 4. Printing with the green pane active prints the green page.
read -r x1 y1 w1 h1 a1 <<<"$(pane 1)"
xdotool mousemove $((x1 + w1 / 2)) $((y1 + h1 / 2)) click 1
park_pointer
wait_until 30 active_is 1 || fail "the lower pane did not become active: $(report)"
press "$win" ctrl+p
for _ in $(seq 1 600); do
  [ -s "$work/out.pdf" ] && pdfinfo "$work/out.pdf" >/dev/null 2>&1 && break
  sleep 0.1
done
[ -s "$work/out.pdf" ] || fail "Ctrl+P in a pane wrote no PDF"
text=$(pdftotext -layout "$work/out.pdf" -)
grep -q "lower frame's page" <<<"$text" || fail "the printed page is not the pane's: $text"
! grep -q "upper frame's page" <<<"$text" || fail "the other pane's page was printed too"
pdftoppm -png -r 30 -singlefile "$work/out.pdf" "$work/print"
share=$(colour_share "$work/print.png" '#33AA33')
awk -v s="$share" 'BEGIN { exit !(s > 0.5) }' || fail "the pane's green does not fill the print ($share)"
kill -0 "$pid" 2>/dev/null || fail "the program ended after printing a pane"
echo "the pane's page printed"

# 5. Frame > View Frameset Source shows the frameset page's HTML in place
# of the frames (the item then reads View Frameset Page, checked); chosen
# again, the frames come back unchanged.
no_panes() { [ "$(grep -c '^pane ' "$work/frames.txt" 2>/dev/null)" = 0 ]; }
menu_choose "$win" Frame "View Frameset Source"
wait_until 30 no_panes || fail "the frames still show: $(report)"
menu_open "$win" Frame
[ "$(menu_item_field Frame "View Frameset Page" 6)" = 1 ] || fail "the item does not read View Frameset Page, checked"
menu_close
shot_settled "$win" "$work/shot.png"
share=$(colour_share "$work/shot.png" '#CC3333')
awk -v s="$share" 'BEGIN { exit !(s < 0.01) }' || fail "the red page still shows over the source ($share)"
menu_choose "$win" Frame "View Frameset Page"
wait_until 30 has_panes 2 || fail "the frames did not come back: $(report)"
wait_colour "$win" '#CC3333' 0.05 >/dev/null || fail "the red page does not show again"
echo "ok"
exit 0
