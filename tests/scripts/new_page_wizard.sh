#!/usr/bin/env bash
# The New Page Wizard in the running editor, started without a page with
# "File"/"Wizard" on, on a data folder that may not be written: the wizard
# shows at start-up, and Cancel closes it; a blue page handed over by a
# second start opens without it. Tools > Web Page Wizard..., the title
# typed and a yellow background chosen on step 1, Next through the steps
# (no frames: the theme step, then the header step), Finish: a new page
# opens painted yellow, titled "Untitled". Saved with Ctrl+S and read
# again, it gives the same tree. The wizard again with "Vivadov Theme 1":
# Ctrl+S asks where to save the themed page too, and Chromium shows its
# theme's pictures and style. The wizard a third time with the frames of
# "Title Header", the content frame read from a page of the user's with a
# picture and a style sheet: Ctrl+S saves both frames and the frameset page
# where the user says, and Chromium shows the content frame's picture and
# style from its new folder. No file of the data folder changed.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
. "$src/tests/scripts/lib/browser.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export VIVADOV_FRAMESET_REPORT=$work/frames.txt
command -v chromium >/dev/null || { echo "chromium is not installed: run tools/install-deps.sh"; exit 1; }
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

# start_wizard TITLE: Tools > Web Page Wizard..., the title typed on step 1.
start_wizard() {
  menu_choose "$win" Tools "Web Page Wizard..."
  wizard=$(find_window '^Wizard$' 10) || fail "no wizard for $1"
  wait_until 10 dialog_control_shown 1622 || fail "the wizard reports no title field"
  replace_field 1622 "$1"
}
# next_steps N: Next N times.
next_steps() {
  local i
  for ((i = 1; i <= $1; i++)); do
    wait_until 10 dialog_control_shown 12324 || fail "no Next button"
    click_control 12324
    park_pointer
    sleep 0.5
  done
}
# finish_wizard: Finish on the last step; the wizard closes.
finish_wizard() {
  wait_until 10 dialog_control_shown 12325 || fail "no Finish button on the last step"
  wait_until 10 dialog_control_shown 1676 || fail "the last step shows no Author field"
  click_control 12325
  park_pointer
  wait_window_gone '^Wizard$' || fail "the wizard is still open"
}

start_wizard "Yellow Page"
click_control 1623 # the Background palette
click_palette_cell '#FFFF00'
shot "$wizard" "$work/step1.png"
# Step 1 to step 5: Next four times (the theme step comes fourth).
next_steps 4
shot "$wizard" "$work/step5.png"
finish_wizard

untitled() { xdotool getwindowname "$win" | grep -q '^\*\?Untitled — '; }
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

# --- A page with a theme: the sample page it starts from stays the program's
start_wizard "Themed Page"
# Step 1 to step 4: the theme list (Blank, Default Theme, Vivadov Theme 1, ...).
next_steps 3
wait_until 10 dialog_control_shown 1659 || fail "no theme list on step 4"
choose_first_row 1659
xdotool key Down Down
shot "$wizard" "$work/step4.png"
next_steps 1
finish_wizard
wait_until 10 untitled || fail "the themed page is not \"Untitled\": $(xdotool getwindowname "$win")"
# Ctrl+S on the new page asks where to write it (save_new_with_ctrl_s fails
# without a file chooser).
save_new_with_ctrl_s "$win" "$work/themed.htm"
wait_until 20 test -s "$work/themed.htm" || fail "Ctrl+S did not save the themed page"
page=$(tr -d '\r\n' <"$work/themed.htm")
grep -qi '<title>Themed Page</title>' <<<"$page" || fail "the themed page lost its title: $page"
grep -qi 'RazAdi_style' <<<"$page" || fail "the themed page has no theme style: $page"
grep -qi 'Theme Sample' <<<"$page" || fail "the themed page does not start from the sample page: $page"
browser_shows_all "$work/themed.htm" 2
# The theme's pictures are copied beside the page: a published copy of it
# names nothing of the program's folder.
grep -q 'program-data' "$work/themed.htm" && fail "the themed page names the program's folder: $page"

# --- A frames page, its content frame read from a page of the user's
mkdir -p "$work/user/images" "$work/site"
convert -size 40x30 xc:'#CC3333' "$work/user/images/down.gif"
printf 'p { color: #CC3333 }\n' >"$work/user/style.css"
printf '<html><head><link rel="stylesheet" href="style.css"></head><body><p><img src="images/down.gif"> <a href="other.htm">other</a></p></body></html>\n' >"$work/user/page.htm"
cp "$work/user/page.htm" "$work/user/page.orig"
rm -f "$work/frames.txt"
start_wizard "Framed Page"
next_steps 2
# Step 3: "Title Header", the last style but one (a header and a content
# frame): End shows the last row at the list's foot, and the row above it
# is clicked (a second key after the one that changed the selection may
# be lost).
wait_until 10 dialog_control_shown 1632 || fail "no frame styles on step 3"
choose_first_row 1632
xdotool key End
sleep 0.5
read -r lx ly lw lh <<<"$(grep "^1632 " "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
click_at $((lx + lw / 2)) $((ly + lh - 34))
sleep 0.5
shot "$wizard" "$work/frames-step3.png"
next_steps 1
# Step 4: the second frame, "Content", is read from the user's page.
wait_until 10 dialog_control_shown 1680 || fail "no frame list on step 4 of a frames page"
choose_first_row 1680
xdotool key End
sleep 0.5
click_control 1690
replace_field 1682 "$work/user/page.htm"
shot "$wizard" "$work/frames-step4.png"
next_steps 1
finish_wizard
frame_panes() { [ "$(grep -c '^pane ' "$work/frames.txt" 2>/dev/null)" = 2 ]; }
wait_until 20 frame_panes || fail "the frames page shows no two frames: $(cat "$work/frames.txt" 2>/dev/null)"
share=$(wait_colour "$win" '#CC3333' 0.002) || fail "the content frame does not show the user's picture ($share)"

# choose_file PATH: types PATH into the file chooser that opens.
choose_file() {
  local chooser
  chooser=$(wait_other_window 20 "$win") || fail "no file chooser for $1"
  sleep 0.5
  press "$chooser" ctrl+a
  xdotool type --delay 15 "$1"
  xdotool key Return
  wait_until 20 window_gone_id "$chooser" || fail "the file chooser for $1 stays"
}
window_gone_id() { ! xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
# Ctrl+S: the frames are saved first (asked once), then the frameset page.
press "$win" ctrl+s
answer_message Return "the question about the modified frames"
choose_file "$work/site/header.htm"
choose_file "$work/site/content.htm"
choose_file "$work/site/index.htm"
wait_until 20 test -s "$work/site/index.htm" || fail "Ctrl+S did not save the frameset page"
content=$(tr -d '\r\n' <"$work/site/content.htm")
for link in 'src="../user/images/down.gif"' 'href="../user/style.css"' 'href="../user/other.htm"'; do
  grep -qF "$link" <<<"$content" || fail "the content frame does not link $link: $content"
done
grep -q 'program-data' "$work/site/"*.htm && fail "a saved page names the program's folder: $(cat "$work/site/"*.htm)"
frameset=$(tr -d '\r\n' <"$work/site/index.htm")
for frame in 'src="header.htm"' 'src="content.htm"'; do
  grep -qF "$frame" <<<"$frameset" || fail "the frameset page has no frame $frame: $frameset"
done
cmp -s "$work/user/page.htm" "$work/user/page.orig" || fail "the user's page was written over"
browser_shows_all "$work/site/content.htm" 2
data_unchanged
echo "PASS"
