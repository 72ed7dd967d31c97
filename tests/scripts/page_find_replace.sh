#!/usr/bin/env bash
# Find and Replace in the running editor. Ctrl+F, a word and Enter select
# the first match, painted selected and scrolled into view, with the
# dialog still open; Find next again finds the next match; Escape closes it,
# a key typed then replaces the match alone, and Shift+Right extends the
# selection from the match. After Replace All and Ctrl+Z, and after a
# bullet list and Ctrl+Z, after Ctrl+E twice, and after an edit in the
# source and Ctrl+Z, a typed key goes where the caret was and replaces
# nothing.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_BAR_RECTS=$work/bars.txt
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
body='<p>Hello there</p>'
for i in $(seq 1 40); do body="$body<p>filler line $i</p>"; done
body="$body<p>second world para</p><p>third world end</p><p>last world here</p>"
start_blue_page "$body"

# saved: saves the page and prints its BODY.
saved() {
  save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
  saved_body "$work/page.htm"
}
# selected_share PICTURE: the share of the page area painted as selected
# text (white behind the dark text of a selection).
selected_share() { colour_share "$1" '#FFFFFF'; }
# looks_changed PICTURE: a new screenshot of the window differs from it.
looks_changed() {
  shot "$win" "$work/now.png"
  [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]
}
# window_gone_id WINDOW: that window is no longer shown.
window_gone_id() { ! xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
# dialog_open: the Find dialog still shows.
dialog_open() { window_shown '^Find$'; }

# --- Find: the match far down the page is shown selected in the window.
press "$win" ctrl+f
dlg=$(find_window '^Find$' 10) || fail "no Find dialog"
LC_ALL=C.UTF-8 xdotool type --delay 60 'world'
# The look before the search, the dialog over the page as after it.
sleep 0.5
shot "$win" "$work/before.png"
before=$(selected_share "$work/before.png")
xdotool key --clearmodifiers Return
match_shown() {
  shot "$win" "$work/found.png"
  awk -v a="$(selected_share "$work/found.png")" -v b="$before" 'BEGIN { exit !(a > b + 0.0005) }'
}
wait_until 10 match_shown || fail "the match is not painted selected in view ($before)"
dialog_open || fail "the Find dialog closed after the first match"
# Find next again: the next match, the dialog still open. (A click: the
# toolkit presses a default button on Enter for a moment before it acts,
# and an Escape within that moment would close the dialog first.)
shot "$win" "$work/found.png"
click_control 1
wait_until 10 looks_changed "$work/found.png" || fail "Enter again changed nothing"
dialog_open || fail "the Find dialog closed after Find next"
xdotool key --clearmodifiers Escape
wait_window_gone '^Find$' || fail "Escape did not close the Find dialog"
press "$win" x
body=$(saved)
echo "after Find twice and x: ${body: -80}"
case "$body" in *"<p>second world para</p><p>third x end</p>"*) ;;
  *) fail "the key did not replace the second match alone: ${body: -120}" ;; esac

# --- Shift+Right after Find extends from the match.
press "$win" ctrl+f
find_window '^Find$' 10 >/dev/null || fail "no Find dialog"
xdotool key --clearmodifiers ctrl+a
LC_ALL=C.UTF-8 xdotool type --delay 60 'world'
shot "$win" "$work/typed.png"
xdotool key --clearmodifiers Return
wait_until 10 looks_changed "$work/typed.png" || fail "Find changed nothing"
xdotool key --clearmodifiers Escape
wait_window_gone '^Find$' || fail "Escape did not close the Find dialog"
press "$win" shift+Right y
body=$(saved)
case "$body" in *"<p>last yhere</p>"*) ;;
  *) fail "Shift+Right did not extend the match: ${body: -120}" ;; esac

# --- Replace All, then Ctrl+Z: the caret is back where it was.
# start_over BODY: ends the program (its page saved) and starts it on a
# new page.
start_over() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
  start_blue_page "$1"
}
start_over '<p>one cat</p><p>two cat more</p>'
press "$win" Down End
press "$win" ctrl+h
repl=$(find_window '^Replace$' 10) || fail "no Replace dialog"
LC_ALL=C.UTF-8 xdotool type --delay 60 'cat'
xdotool key --clearmodifiers Tab
LC_ALL=C.UTF-8 xdotool type --delay 60 'dog'
xdotool key --clearmodifiers alt+a
msg=$(wait_other_window 10 "$win" "$repl") || fail "no count after Replace All"
press "$msg" Return
wait_until 10 window_gone_id "$msg" || fail "the count message stays"
xdotool key --clearmodifiers Escape
wait_window_gone '^Replace$' || fail "the Replace dialog stays"
press "$win" ctrl+z x
body=$(saved)
echo "after Replace All, Ctrl+Z and x: $body"
[ "$body" = '<p>one cat</p><p>two cat morex</p>' ] || fail "the key after undoing Replace All: $body"

# --- A bullet list, then Ctrl+Z.
start_over '<p>one two</p><p>three four</p>'
press "$win" Down End
shot "$win" "$work/plain.png"
click_button 30028
wait_until 10 looks_changed "$work/plain.png" || fail "the bullet list does not show"
press "$win" ctrl+z x
body=$(saved)
echo "after a bullet list, Ctrl+Z and x: $body"
[ "$body" = '<p>one two</p><p>three fourx</p>' ] || fail "the key after undoing the list: $body"

# --- Ctrl+E twice, with and without an edit.
# source_up: the source view covers the page.
source_up() {
  shot "$win" "$work/source.png"
  awk -v s="$(colour_share "$work/source.png" '#3366CC')" 'BEGIN { exit !(s < 0.001) }'
}
press "$win" ctrl+e
wait_until 15 source_up || fail "the source does not show"
press "$win" ctrl+e
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show again ($share)"
press "$win" y
body=$(saved)
echo "after Ctrl+E twice and y: $body"
[ "$body" = '<p>one two</p><p>three fourxy</p>' ] || fail "the key after the source trip: $body"
press "$win" ctrl+e
wait_until 15 source_up || fail "the source does not show"
LC_ALL=C.UTF-8 xdotool type --delay 60 'Z'
xdotool key --clearmodifiers ctrl+e
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show again ($share)"
press "$win" ctrl+z w
body=$(saved)
echo "after a source edit, Ctrl+Z and w: $body"
[ "$body" = '<p>one two</p><p>three fourxyw</p>' ] || fail "the key after undoing the source edit: $body"
echo "ok"
exit 0
