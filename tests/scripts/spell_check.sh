#!/usr/bin/env bash
# Spell check in the running editor: Tools > Spell Check... on a page with
# a misspelt word opens the Spell Check dialog on that word; "&Change"
# puts the first suggestion in its place (the full stop after it kept),
# the dialog closes when no other word is left and the closing message
# shows; the saved page has the corrected word, and one Ctrl+Z takes the
# change back.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page '<p>We <b>reci</b>eve mail.</p>'

# The dialog's controls: the word box and "&Change".
word_box=1210
change=1215

menu_choose "$win" Tools "Spell Check..."
dlg=$(find_window '^Spell Check$' 20) || fail "no Spell Check dialog"
wait_until 10 dialog_control_shown "$change" || fail "Spell Check reports no Change button"
dialog_control_shown "$word_box" || fail "Spell Check reports no word box"
shot_settled "$dlg" "$work/spell.png"
[ -n "${VIVADOV_KEEP_SHOT:-}" ] && import -window root "$VIVADOV_KEEP_SHOT/screen.png" 2>/dev/null
click_control "$change"
park_pointer
wait_window_gone '^Spell Check$' 10 || fail "the dialog stays open after the last word"
# The closing message: a window of the program other than the main one.
msg=$(wait_other_window 10 "$win") || fail "no closing message"
shot_settled "$msg" "$work/message.png"
[ -n "${VIVADOV_KEEP_SHOT:-}" ] && cp "$work/spell.png" "$work/message.png" "$VIVADOV_KEEP_SHOT/" 2>/dev/null
press "$msg" Return
msg_gone() { ! xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$msg"; }
wait_until 10 msg_gone || fail "the closing message stays"

save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "after Change: $body"
[ "$body" = '<p>We <b>receive</b> mail.</p>' ] || fail "the word was not changed across its runs: $body"

press "$win" ctrl+z
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "after Ctrl+Z: $body"
[ "$body" = '<p>We <b>reci</b>eve mail.</p>' ] || fail "one Ctrl+Z did not take the change back: $body"
echo "ok"
exit 0
