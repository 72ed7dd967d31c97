#!/usr/bin/env bash
# The style editor sheet in the running editor, on a read-only copy of the
# program's data folder and a page whose STYLE makes ".big" italic.
# Format > Style Sheet > Define... opens "Style Sheet" on its Name page
# with the preview browser (4096) in the strip at its right; "big" typed,
# Alt+C shows the Colors page (with the italic rule's values), the yellow
# cell of the "Back&ground color:" palette turns the preview's paragraph
# yellow; the Font page is reached by its tab; Cancel closes the sheet and
# leaves the page as it was. Defined again with only a red text colour,
# the new rule holds that colour alone (not the italic the sheet showed
# from the page's rule); Chromium shows the saved paragraph red and
# italic, and no file of the data folder changed.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
read_only_data
printf '%s\n' '<html><head><style>.big{font-style: italic}</style></head>' \
  '<body bgcolor="#3366CC" text="#FFFFFF"><p class="big">Hello world</p></body></html>' >"$work/page.htm"
open_blue_page

submenu_choose "$win" Format "Style Sheet" "Define..."
sheet=$(find_window '^Style Sheet$' 10) || fail "no Style Sheet sheet after Format > Style Sheet > Define..."
wait_until 10 dialog_control_shown 2222 || fail "the sheet does not show its Name page"
wait_until 10 dialog_control_shown 4096 || fail "the sheet has no preview browser"

# The browser stands in the strip right of the pages: 150 pixels wide,
# 25 below the sheet's top.
read -r dx dy dw dh <<<"$(grep '^dialog ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
read -r bx by bw bh <<<"$(grep '^4096 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
echo "sheet ${dw}x$dh at $dx,$dy; browser ${bw}x$bh at $bx,$by"
[ "$bw" -eq 150 ] || fail "the browser is $bw pixels wide"
[ $((bx + bw)) -le $((dx + dw)) ] && [ $((dx + dw - bx - bw)) -le 60 ] ||
  fail "the browser is not in the strip at the sheet's right"

click_control 2222
xdotool type --delay 60 big
press "$sheet" alt+c
wait_until 10 dialog_control_shown 1998 || fail "Alt+C does not show the Colors page"
dialog_control_shown 2222 && fail "the Name page still shows"

# The yellow cell of the background palette: the preview turns yellow.
click_control 1998
click_palette_cell '#FFFF00'
park_pointer
preview_yellow() {
  import -window root -crop "$((bw - 4))x$((bh - 4))+$((bx + 2))+$((by + 2))" +repage "$work/preview.png"
  awk -v s="$(colour_share "$work/preview.png" '#FFFF00')" 'BEGIN { exit !(s > 0.02) }'
}
wait_until 15 preview_yellow || fail "the preview does not show the yellow background"
echo "the preview shows yellow ($(colour_share "$work/preview.png" '#FFFF00') of it)"

# The Font page by its tab's mnemonic.
press "$sheet" alt+f
wait_until 10 dialog_control_shown 1434 || fail "Alt+F does not show the Font page"

xdotool key --clearmodifiers Escape
wait_window_gone '^Style Sheet$' || fail "Escape does not close the sheet"
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
page=$(tr -d '\r\n' <"$work/page.htm")
grep -q '<style>.big{font-style: italic}</style>' <<<"$page" || fail "Cancel changed the style sheet: $page"

# Defined again: "big", the red text colour, OK.
define_style_rule big 1999 '#FF0000'
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save the defined rule"
style=$(tr -d '\r' <"$work/page.htm" | tr '\n' '~' | grep -o '<style>[^<]*</style>')
echo "saved: $style"
[ "$style" = '<style>.big{font-style: italic}~.big{color: red}</style>' ] ||
  fail "the new rule holds more than the red colour: $style"
shown=$(browser_check "$work/page.htm" \
  "var c = getComputedStyle(document.querySelector('p.big')); c.color + ' ' + c.fontStyle")
echo "Chromium: $shown"
grep -qx 'js rgb(255, 0, 0) italic' <<<"$shown" || fail "Chromium does not show the red italic paragraph: $shown"
data_unchanged || fail "the data folder changed"
echo "PASS"
