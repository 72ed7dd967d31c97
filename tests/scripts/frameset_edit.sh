#!/usr/bin/env bash
# Editing a frameset page as a person does: its red upper and green lower
# frames show; the lower frame's Frame Properties set Scrolling to Never
# and clear Resizable, after which the border between the frames cannot
# be dragged, and Ctrl+S writes SCROLLING="NO" and NORESIZE into its FRAME; Split Frame Vertically
# on the upper frame gives it a right half that shows the three buttons of
# an empty frame; Ctrl+Z gives back one upper frame. Text typed into the
# lower frame's source survives Remove Frame and Ctrl+Z and is saved.
# Panes and buttons come from the program's report of them
# (VIVADOV_FRAMESET_REPORT, see page_framesets.sh), the dialog's controls
# from VIVADOV_DIALOG_RECTS. The data folder may not be written and stays
# as it was.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
read_only_data
export VIVADOV_FRAMESET_REPORT=$work/frames.txt
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
for f in two_rows red_page green_page; do
  cp "$src/tests/fixtures/frames/$f.htm" "$work/$f.htm"
done
touch -d '2001-01-01' "$work/two_rows.htm"

report() { cat "$work/frames.txt" 2>/dev/null; }
pane() { awk -v i="$1" '$1 == "pane" && $2 == i { print $3, $4, $5, $6, $7 }' "$work/frames.txt" 2>/dev/null; }
has_panes() { [ "$(grep -c '^pane ' "$work/frames.txt" 2>/dev/null)" = "$1" ]; }
active_is() { [ "$(awk '$1 == "pane" && $7 == 1 { print $2 }' "$work/frames.txt" 2>/dev/null | tr '\n' ' ')" = "$1 " ]; }
# buttons_of INDEX: the commands of the buttons the pane shows, in order.
buttons_of() { awk -v i="$1" '$1 == "button" && $2 == i { print $3 }' "$work/frames.txt" 2>/dev/null | tr '\n' ' '; }
has_buttons() { [ "$(buttons_of "$1")" = "57670 30135 19003 " ]; }
click_pane() {
  local x y w h a
  read -r x y w h a <<<"$(pane "$1")"
  [ -n "$x" ] || fail "no pane $1: $(report)"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  park_pointer
  wait_until 10 active_is "$1" || fail "a click did not make pane $1 active: $(report)"
}

# 1. Both frames show.
start_program "$work/two_rows.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
wait_until 20 has_panes 2 || fail "the frames did not show: $(report)"
wait_colour "$win" '#CC3333' 0.08 >/dev/null || fail "the upper frame's red page does not show"
wait_colour "$win" '#33AA33' 0.08 >/dev/null || fail "the lower frame's green page does not show"
echo "both frames show"

# 2. The lower frame scrolls never and takes no resizing: Frame > Frame
# Properties..., Never, Resizable cleared, OK. The border between the
# frames then stays where it is when dragged.
click_pane 1
menu_choose "$win" Frame "Frame Properties..."
wait_until 10 dialog_control_shown 1287 || fail "Frame Properties shows no Never choice"
click_control 1287
click_control 1288 # Resizable
click_control 1
wait_window_gone 'Frame Properties' 10 || fail "Frame Properties stays open"
sash_fixed() { grep -q '^fixed top.0$' "$work/frames.txt" 2>/dev/null; }
wait_until 10 sash_fixed || fail "the border beside a frame that takes no resizing is not fixed: $(report)"
undo_before=$(awk '$1 == "undo"' "$work/frames.txt")
read -r _ _ _ h1 _ <<<"$(pane 1)"
read -r sx sy sw sh <<<"$(awk '$1 == "sash" { print $3, $4, $5, $6 }' "$work/frames.txt" | head -n 1)"
xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2))
sleep 0.2
xdotool mousedown 1
for i in 1 2 3 4 5 6; do
  xdotool mousemove $((sx + sw / 2)) $((sy + sh / 2 + 10 * i))
  sleep 0.05
done
xdotool mouseup 1
# A click in the upper frame comes after the drag: once it has made that
# frame active, the drag has been handled.
click_pane 0
read -r _ _ _ h1b _ <<<"$(pane 1)"
[ "$h1b" = "$h1" ] || fail "the lower frame went from $h1 to $h1b pixels high"
[ "$(awk '$1 == "undo"' "$work/frames.txt")" = "$undo_before" ] || fail "the drag left a step: $(report)"
click_pane 1
save_with_ctrl_s "$win" "$work/two_rows.htm" || fail "Ctrl+S did not save the frameset page"
second=$(grep -i '<frame ' "$work/two_rows.htm" | sed -n 2p)
grep -qiE 'scrolling="?no"?[ >]' <<<"$second" ||
  fail "the second FRAME has no SCROLLING=\"NO\": $(cat "$work/two_rows.htm")"
grep -qiE ' noresize[ >]' <<<"$second" || fail "the second FRAME has no NORESIZE: $(cat "$work/two_rows.htm")"
grep -qi '<frameset' "$work/two_rows.htm" || fail "the frameset page lost its FRAMESET: $(cat "$work/two_rows.htm")"
echo "the lower FRAME saved with SCROLLING=\"NO\" and NORESIZE; its border stays"

# 3. Split Frame Vertically on the upper frame: its right half is a new,
# empty frame with the three buttons.
click_pane 0
read -r x0 y0 w0 h0 _ <<<"$(pane 0)"
menu_choose "$win" Frame "Split Frame Vertically"
wait_until 10 has_panes 3 || fail "the split gave no third pane: $(report)"
read -r lx ly lw lh _ <<<"$(pane 0)"
read -r rx ry rw rh _ <<<"$(pane 1)"
[ "$ly" = "$ry" ] && [ "$rx" -gt $((lx + lw)) ] || fail "the new frame is not right of the old one: $(report)"
[ "$rx" -gt $((x0 + w0 / 3)) ] && [ $((rx + rw)) -le $((x0 + w0 + 2)) ] || fail "the new frame is not the right half: $(report)"
wait_until 10 has_buttons 1 || fail "the new frame does not show its three buttons: $(report)"
shot_settled "$win" "$work/shot.png"
echo "the right half shows: $(buttons_of 1)"

# 4. Ctrl+Z: one upper frame again.
press "$win" ctrl+z
wait_until 10 has_panes 2 || fail "Ctrl+Z did not take the split back: $(report)"
read -r ux uy uw uh _ <<<"$(pane 0)"
[ "$ux" = "$x0" ] && [ "$uw" = "$w0" ] || fail "after Ctrl+Z the upper frame is not whole again: $(report)"
wait_colour "$win" '#CC3333' 0.08 >/dev/null || fail "the upper frame's red page does not show after Ctrl+Z"
echo "one upper frame again"

# 5. The lower frame shows its source (View > View HTML Source) and XYZ
# is typed there; Remove Frame takes the frame away and Ctrl+Z brings it
# back showing that source; Ctrl+S (saving the modified frames too)
# writes XYZ into the lower frame's page.
click_pane 1
menu_choose "$win" View "View HTML Source"
green_gone() {
  shot "$win" "$work/shot.png"
  awk -v s="$(colour_share "$work/shot.png" '#33AA33')" 'BEGIN { exit !(s < 0.001) }'
}
wait_until 10 green_gone || fail "the lower frame does not show its source"
xdotool type --delay 60 "XYZ"
menu_choose "$win" Frame "Remove Frame"
wait_until 10 has_panes 1 || fail "Remove Frame left $(grep -c '^pane ' "$work/frames.txt") panes: $(report)"
press "$win" ctrl+z
wait_until 10 has_panes 2 || fail "Ctrl+Z did not bring the lower frame back: $(report)"
wait_until 10 green_gone || fail "the lower frame came back without its source"
press "$win" ctrl+s
answer_message Return "the question about saving the modified frames"
has_xyz() { grep -q 'XYZ' "$work/green_page.htm"; }
wait_until 10 has_xyz || fail "the lower frame's page lost the text typed in its source: $(cat "$work/green_page.htm")"
data_unchanged
echo "ok"
exit 0
