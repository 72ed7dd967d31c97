#!/usr/bin/env bash
# Pages in the running editor, as on the desktop: the window's title names
# the active page; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up
# go to the next and previous page (round), and the Window menu lists the
# pages, the active one checked, and shows the one chosen; Ctrl+W closes a
# page and Ctrl+Q quits, each asking first when a page has unsaved changes
# (Escape keeps them). The status bar's help text names the active page's
# file: after each switch, after File > New (no file) and once the new
# page is saved under a name.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_FRAME_RECTS=$work/frame.txt
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Two</p></body></html>\n' >"$work/two.htm"
start_blue_page '<p>One</p>'
title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }
window_gone() { [ -z "$(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null | grep -x "$1")" ]; }
expect_title() {
  wait_until 5 title_is "$1" || fail "$2: the title is $(title), not $1"
}
# status_text: what the status bar's first pane shows, as the program
# reports it.
status_text() { sed -n 's/^status:0:\([^ ]*\) .*/\1/p' "$work/frame.txt" 2>/dev/null | tail -n 1 | sed 's/%20/ /g'; }
status_is() { [ "$(status_text)" = "$1" ]; }
expect_status_file() {
  local want="For Help, press F1${1:+ <$1>}"
  wait_until 10 status_is "$want" || fail "$2: the status bar shows \"$(status_text)\", not \"$want\""
}

# A second start hands its page to this copy, which shows it.
"$build/bin/vivadov" "$work/two.htm" >>"$work/out.log" 2>&1
expect_title "two.htm — Vivadov" "the second page"
expect_status_file "$work/two.htm" "the second page"

menu_open "$win" Window
[ "$(menu_item_field Window "1 page.htm" 6)" = 0 ] || fail "the Window menu does not list page.htm unchecked"
[ "$(menu_item_field Window "2 two.htm" 6)" = 1 ] || fail "the Window menu does not check two.htm"
menu_close

press "$win" ctrl+Tab
expect_title "page.htm — Vivadov" "Ctrl+Tab"
expect_status_file "$work/page.htm" "Ctrl+Tab"
press "$win" ctrl+Tab
expect_title "two.htm — Vivadov" "Ctrl+Tab after the last page"
press "$win" ctrl+shift+Tab
expect_title "page.htm — Vivadov" "Ctrl+Shift+Tab"
expect_status_file "$work/page.htm" "Ctrl+Shift+Tab"
press "$win" ctrl+Page_Down
expect_title "two.htm — Vivadov" "Ctrl+Page Down"
press "$win" ctrl+Page_Up
expect_title "page.htm — Vivadov" "Ctrl+Page Up"
menu_choose "$win" Window "2 two.htm"
expect_title "two.htm — Vivadov" "Window > 2 two.htm"
expect_status_file "$work/two.htm" "Window > 2 two.htm"

# A new page has no file yet; saved under a name, it names that one.
menu_choose "$win" File "New"
wait_until 10 eval '! title_is "two.htm — Vivadov"' || fail "File > New made no page"
expect_status_file "" "File > New"
save_new_with_ctrl_s "$win" "$work/three.htm"
wait_until 20 test -s "$work/three.htm" || fail "Ctrl+S did not save the new page"
expect_status_file "$work/three.htm" "the new page saved as three.htm"
press "$win" ctrl+w
expect_title "two.htm — Vivadov" "Ctrl+W on the saved new page"
expect_status_file "$work/two.htm" "the new page closed"

# Ctrl+W on a changed page asks first; Escape keeps the page. Saved, it
# closes at once.
press "$win" x
expect_title "*two.htm — Vivadov" "a change"
press "$win" ctrl+w
dlg=$(find_dialog 10) || fail "Ctrl+W on a changed page asked nothing (title $(title))"
press "$dlg" Escape
wait_until 10 window_gone "$dlg" || fail "Escape did not close the question"
expect_title "*two.htm — Vivadov" "Escape to Ctrl+W's question"
save_again "$win" "$work/two.htm" || fail "Ctrl+S did not write two.htm"
press "$win" ctrl+w
expect_title "page.htm — Vivadov" "Ctrl+W on a saved page"
grep -q '<p>xTwo</p>' "$work/two.htm" || fail "two.htm lost its change: $(cat "$work/two.htm")"

# Ctrl+Q quits, asking first for a changed page.
press "$win" y
expect_title "*page.htm — Vivadov" "a change"
press "$win" ctrl+q
dlg=$(find_dialog 10) || fail "Ctrl+Q with a changed page asked nothing"
press "$dlg" Escape
wait_until 10 window_gone "$dlg" || fail "Escape did not close the question"
kill -0 "$pid" 2>/dev/null || fail "the program quit although Escape kept the change"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write page.htm"
press "$win" ctrl+q
# Ended: gone, or a zombie this script has not waited for yet.
not_running() { [ ! -e "/proc/$pid" ] || grep -q '^[0-9]* (.*) Z' "/proc/$pid/stat"; }
wait_until 10 not_running || fail "Ctrl+Q did not quit"
pid=
grep -q '<p>yOne</p>' "$work/page.htm" || fail "page.htm lost its change: $(cat "$work/page.htm")"
echo "ok"
exit 0
