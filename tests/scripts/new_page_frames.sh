#!/usr/bin/env bash
# The New Page Wizard with the frames of "Title Header", on a data folder
# that may not be written, the content frame read from a page of the
# user's with a picture and a style sheet: Ctrl+S saves both frames and
# the frameset page where the user says, and Chromium shows the content
# frame's picture and style from its new folder. The user's page is not
# written over, and no file of the data folder changed.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
. "$src/tests/scripts/lib/browser.sh"
. "$src/tests/scripts/lib/wizard.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export VIVADOV_FRAMESET_REPORT=$work/frames.txt
command -v chromium >/dev/null || { echo "chromium is not installed: run tools/install-deps.sh"; exit 1; }
read_only_data
start_blue_page '<p>Hello world</p>'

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
