#!/usr/bin/env bash
# SIGTERM and SIGINT end the program as File > Exit does, without asking
# and without a crash: a modified page is autosaved first and its copy
# stays listed in the run log, so the next start offers it again; a run
# with nothing modified ends with its log removed.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
log=$work/state/vivadov/VIVADOV.LOG

program_gone() { ! kill -0 "$pid" 2>/dev/null; }
# term_caught: start-up has reached the point where the program catches
# SIGTERM (its mask of caught signals in /proc).
term_caught() {
  local mask
  mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}

# end_with SIGNAL: sends the signal and waits for the program to end by
# itself with status 0 and no abort in its output.
end_with() {
  wait_until 20 term_caught || fail "the program never catches SIGTERM"
  kill -"$1" "$pid"
  wait_until 20 program_gone || fail "SIG$1 did not end the program"
  wait "$pid"
  local rc=$?
  pid=
  [ "$rc" = 0 ] || fail "SIG$1 ended the program with status $rc"
  grep -E 'free\(\)|Aborted|double free|corrupted' "$work/out.log" && fail "SIG$1: the program aborted"
  return 0
}

# listed_copy: the autosaved copy the log lists for the page.
listed_copy() {
  grep -a "^$work/page.htm=" "$log" 2>/dev/null | head -n 1 | cut -d= -f2- | tr -d '\r'
}

for signal in TERM INT; do
  start_blue_page '<p>Hello world</p>'
  press "$win" End
  LC_ALL=C.UTF-8 xdotool type --delay 60 "by$signal"
  # The typing shows in the page before the signal comes.
  changed() { shot "$win" "$work/typed.png"; [ "$(compare -metric AE "$work/shot.png" "$work/typed.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]; }
  wait_until 10 changed || fail "the typing does not show"
  end_with "$signal"
  copy=$(listed_copy)
  [ -n "$copy" ] || fail "SIG$signal: the modified page is not listed in the run log: $(cat "$log" 2>/dev/null)"
  grep -q "Hello world.*by$signal\|by$signal" "$copy" || fail "SIG$signal: the copy lacks the typing: $(cat "$copy")"
  grep -q 'by' "$work/page.htm" && fail "SIG$signal: the page's own file was written"
  echo "SIG$signal: autosaved into $copy"
  # The next start offers the copy; Discard drops it, and an unmodified run
  # ends with its log removed.
  start_program "$work/page.htm"
  dlg=$(find_dialog 40) || fail "no reload offer after SIG$signal"
  press "$dlg" alt+d
  # Start-up goes on once the offer has closed; the signal waits for that.
  wait_window_gone "$dlg" 20 || fail "the reload offer stays open"
  win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
  wait_colour "$win" '#3366CC' 0.15 >/dev/null || fail "the page does not show"
  end_with TERM
  [ -e "$log" ] && fail "an unmodified run ended by SIGTERM left its log: $(cat "$log")"
done
echo "ok"
exit 0
