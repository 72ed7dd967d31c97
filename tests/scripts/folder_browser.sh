#!/usr/bin/env bash
# The folder browser from a real caller: saving a page read from a test
# server, Save Embedded Files' "&Change folder..." opens the browser at the
# home folder; "&New Folder..." makes a folder from a name typed with
# blanks around it and selects it; OK in the browser and in Save Embedded
# Files puts the chosen picture into that folder. A second "&Change
# folder..." opens at that folder, and "&New Folder..." with the name of a
# folder that is there selects it without a message.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
# The browser opens at the home folder: a private one.
export HOME=$work/home
mkdir -p "$HOME" "$work/out"
serve_picture_page photo.gif
save_new_with_ctrl_s "$win" "$work/out/page.htm"

find_window '^Save Embedded Files ' 20 >/dev/null || fail "no Save Embedded Files dialog"
wait_until 10 dialog_control_shown 1610 || fail "no Change folder button"
read -r save_okx save_oky <<<"$(dialog_control 1)"
read -r changex changey <<<"$(dialog_control 1610)"
choose_first_row 1608

# browse_new_folder NAME FOLDER: "&Change folder...", then "&New
# Folder..." with NAME typed, which must give FOLDER, then OK in Create New
# Folder and in the browser.
create_reported() { dialog_control_shown 1002 && ! dialog_control_shown 1999; }
browse_new_folder() {
  rm -f "$work/dialog.txt"
  click_at "$changex" "$changey"
  browser=$(find_window '^Browse for Folder$' 20) || fail "no folder browser"
  wait_until 10 dialog_control_shown 1999 || fail "the browser reports no New Folder button"
  read -r okx oky <<<"$(dialog_control 1)"
  shot_settled "$browser" "$work/browser.png"
  click_control 1999
  find_window '^Create New Folder$' 20 >/dev/null || fail "no Create New Folder dialog"
  # Its report replaces the browser's (which has a 1002 too: the tree).
  wait_until 10 create_reported || fail "Create New Folder reports no name box"
  click_control 1002
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$1"
  click_control 1
  park_pointer
  wait_window_gone '^Create New Folder$' || fail "Create New Folder is still open"
  [ -d "$2" ] || fail "no folder $2: $(ls -laR "$HOME")"
  click_at "$okx" "$oky"
  park_pointer
  wait_window_gone '^Browse for Folder$' || fail "the browser is still open"
}

browse_new_folder "  shots  " "$HOME/shots"
[ ! -e "$HOME/  shots  " ] || fail "the folder kept the blanks around its name"
# The next browse opens at shots; a name that is there is selected without
# a word (a message box would keep the browser open).
mkdir "$HOME/shots/kept"
browse_new_folder "kept" "$HOME/shots/kept"
[ "$(ls "$HOME/shots")" = kept ] || fail "another folder was made: $(ls -la "$HOME/shots")"

click_at "$save_okx" "$save_oky"
wait_window_gone '^Save Embedded Files ' 10 || fail "Save Embedded Files stayed"
wait_until 10 test -s "$work/out/page.htm" || fail "the page was not saved"
cmp -s "$work/site/logo.gif" "$HOME/shots/kept/logo.gif" || fail "the picture is not in the new folder: $(ls -R "$HOME")"
cmp -s "$work/site/photo.gif" "$work/out/photo.gif" || fail "the other picture moved: $(ls "$work/out")"
echo "PASS"
exit 0
