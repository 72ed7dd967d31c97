#!/usr/bin/env bash
# Two editors on one file: Ctrl+S never replaces a file that another
# program changed since the page was opened or last saved without asking
# first; Enter (Cancel, the default) saves nothing, "Save Anyway" writes
# the page. A page without unsaved changes whose file another program
# changed offers to read it again when it is shown (Enter reloads). And
# Ctrl+Shift+S is Save As, the desktop's key.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Two</p></body></html>\n' >"$work/two.htm"
start_blue_page '<p>Mine</p>'
title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }
theirs='<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Theirs</p></body></html>'
# another_program TEXT: the file written by someone else, a second later.
another_program() {
  printf '%s\n' "$1" >"$work/page.htm"
  touch -d '+2 seconds' "$work/page.htm"
}
# question: the message box that asks, once drawn.
question() { find_dialog 20 || fail "$1: no question (title $(title))"; }

# 1. Typed, then the file changes on disk: Ctrl+S asks; Enter keeps
# their file and the page's changes.
press "$win" End
xdotool type --delay 30 "x"
wait_until 10 title_is "*page.htm — Vivadov" || fail "the typing does not show: $(title)"
another_program "$theirs"
press "$win" ctrl+s
dlg=$(question "Ctrl+S over a changed file")
press "$dlg" Return
wait_until 10 message_gone "$dlg" || fail "Enter did not close the question"
[ "$(cat "$work/page.htm")" = "$theirs" ] || fail "Cancel wrote the file: $(cat "$work/page.htm")"
title_is "*page.htm — Vivadov" || fail "Cancel lost the page's changes: $(title)"
echo "Enter (Cancel) kept their file"

# 2. Asked again; Save Anyway writes the page.
press "$win" ctrl+s
dlg=$(question "the second Ctrl+S")
press "$dlg" alt+s
wait_until 20 grep -q 'Minex' "$work/page.htm" || fail "Save Anyway did not write the page: $(cat "$work/page.htm")"
wait_until 10 title_is "page.htm — Vivadov" || fail "the saved page keeps its mark: $(title)"
echo "Save Anyway wrote the page"

# 3. Saved again with nothing changed on disk: no question.
press "$win" y
wait_until 10 title_is "*page.htm — Vivadov" || fail "the typing after the save does not show: $(title)"
save_again "$win" "$work/page.htm" || fail "Ctrl+S after the page's own save did not write the page"
grep -q 'Minexy' "$work/page.htm" || fail "the page's own save lost the typing: $(cat "$work/page.htm")"

# 4. A page without changes, its file changed while another page was
# shown: shown again, it offers to reload; Enter reloads it.
"$build/bin/vivadov" "$work/two.htm" >>"$work/out.log" 2>&1
wait_until 20 title_is "two.htm — Vivadov" || fail "two.htm did not open: $(title)"
printf '<html><body bgcolor="#CC6633" text="#FFFFFF"><p>Orange</p></body></html>\n' >"$work/page.htm"
touch -d '+4 seconds' "$work/page.htm"
press "$win" ctrl+Tab
dlg=$(question "page.htm shown again")
press "$dlg" Return
share=$(wait_colour "$win" '#CC6633' 0.15) || fail "the reloaded page does not show ($share)"
title_is "page.htm — Vivadov" || fail "the reloaded page is not the active one: $(title)"
echo "the changed file was reloaded"

# 5. Ctrl+Shift+S opens Save As.
press "$win" ctrl+shift+s
chooser=$(wait_other_window 20 "$win") || fail "Ctrl+Shift+S opened no Save As chooser"
xdotool getwindowname "$chooser"
press "$chooser" Escape
echo "ok"
exit 0
