#!/usr/bin/env bash
# The New Page Wizard in the running editor, started without a page with
# "File"/"Wizard" on, on a data folder that may not be written: the wizard
# shows at start-up, and Cancel closes it; a blue page handed over by a
# second start opens without it. Tools > Web Page Wizard..., the title
# typed and a yellow background chosen on step 1, Next through the steps
# (no frames: the theme step, then the header step), Finish: a new page
# opens painted yellow, titled "Untitled". Saved with Ctrl+S and read
# again, it gives the same tree. No file of the data folder changed.
# (new_page_theme.sh and new_page_frames.sh make the themed and the
# framed page.)
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
. "$src/tests/scripts/lib/wizard.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
read_only_data
sed -i 's/^Wizard=0$/Wizard=1/' "$work/config/vivadov/vivadov.conf"
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Hello world</p></body></html>\n' >"$work/page.htm"
start_program
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
find_window '^Wizard$' 20 >/dev/null || fail "no wizard at start-up"
wait_until 10 dialog_control_shown 5101 || fail "the wizard reports no Cancel button"
press_control 5101
wait_window_gone '^Wizard$' || fail "Cancel did not close the wizard"
"$build/bin/vivadov" "$work/page.htm" >>"$work/out.log" 2>&1
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show ($share)"
window_shown '^Wizard$' && fail "the wizard came back with the page handed over"

start_wizard "Yellow Page"
click_control 1623 # the Background palette
click_palette_cell '#FFFF00'
shot "$wizard" "$work/step1.png"
# Step 1 to step 5: Next four times (the theme step comes fourth).
next_steps 4
shot "$wizard" "$work/step5.png"
finish_wizard

wait_until 10 untitled || fail "the new page is not \"Untitled\": $(xdotool getwindowname "$win")"
share=$(wait_colour "$win" '#FFFF00' 0.3) || fail "the new page is not painted yellow ($share)"
echo "the new page is yellow ($share of the window)"

save_new_with_ctrl_s "$win" "$work/wizard.htm"
wait_until 20 test -s "$work/wizard.htm" || fail "Ctrl+S did not save the new page"
page=$(tr -d '\r\n' <"$work/wizard.htm")
grep -qi '<title>Yellow Page</title>' <<<"$page" || fail "the title is not kept: $page"
grep -qi 'BGCOLOR="#FFFF00"' <<<"$page" || fail "the BODY is not yellow: $page"
grep -qi '<h1 align="CENTER">' <<<"$page" || fail "no centred heading: $page"
"$build/bin/pagetool" roundtrip "$work/wizard.htm" "$work/again.htm" >/dev/null || fail "pagetool could not read the page"
"$build/bin/pagetool" tree "$work/wizard.htm" >"$work/tree1.txt"
"$build/bin/pagetool" tree "$work/again.htm" >"$work/tree2.txt"
cmp -s "$work/tree1.txt" "$work/tree2.txt" || fail "the saved page reads back differently: $(diff "$work/tree1.txt" "$work/tree2.txt")"

data_unchanged
echo "PASS"
