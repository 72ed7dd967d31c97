#!/usr/bin/env bash
# After a run ended by SIGTERM (a log-out) with unsaved pages, the next
# start with a page on its command line asks first whether to recover
# them; recovered (Enter: Recover is the default), each page is named
# after its own file, and the page the command line asked for stays the
# active one with the keyboard in it.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
log=$work/state/vivadov/VIVADOV.LOG
for name in alpha beta; do
  printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>%s</p></body></html>\n' "$name" >"$work/$name.htm"
done
title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }
program_gone() { ! kill -0 "$pid" 2>/dev/null; }
term_caught() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
listed() { [ "$(grep -ac "^$work/.*\.htm=" "$log" 2>/dev/null)" = "$1" ]; }

# 1. Two pages typed into, then SIGTERM: both are autosaved and listed.
start_program "$work/alpha.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
wait_colour "$win" '#3366CC' 0.15 >/dev/null || fail "alpha.htm does not show"
press "$win" End
xdotool type --delay 30 "A"
wait_until 10 title_is "*alpha.htm — Vivadov" || fail "the typing in alpha.htm does not show: $(title)"
"$build/bin/vivadov" "$work/beta.htm" >>"$work/out.log" 2>&1
wait_until 20 title_is "beta.htm — Vivadov" || fail "beta.htm did not open: $(title)"
press "$win" End
xdotool type --delay 30 "B"
wait_until 10 title_is "*beta.htm — Vivadov" || fail "the typing in beta.htm does not show: $(title)"
wait_until 20 term_caught || fail "the program never catches SIGTERM"
kill -TERM "$pid"
wait_until 20 program_gone || fail "SIGTERM did not end the program"
wait "$pid"
pid=
listed 2 || fail "the run log does not list both pages: $(cat "$log" 2>/dev/null)"

# 2. The next start on page.htm asks first; Enter recovers.
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Given</p></body></html>\n' >"$work/page.htm"
start_program "$work/page.htm"
dlg=$(find_dialog 40) || fail "no recovery question"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
press "$dlg" Return
wait_until 20 message_gone "$dlg" || fail "the recovery question stays"

# 3. The recovered pages carry their own names in the Window menu; the
# page asked for is the active one and takes the typing.
menu_open "$win" Window
items=$(awk -F'\t' '$1 == "item" && $2 == "Window" { print $7 }' "$work/menus.txt" | tr '\n' '|')
menu_close
echo "Window menu: $items"
for name in alpha beta page; do
  grep -q "[0-9] \*\?$name\.htm|" <<<"$items" || fail "the Window menu does not list $name.htm: $items"
done
grep -q '~' <<<"$items" && fail "a recovered page is named after its copy: $items"
wait_until 20 title_is "page.htm — Vivadov" || fail "the page asked for is not the active one: $(title)"
press "$win" k
wait_until 10 title_is "*page.htm — Vivadov" || fail "the key typed after the start did not reach page.htm: $(title)"
echo "ok"
exit 0
