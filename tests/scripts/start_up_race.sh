#!/usr/bin/env bash
# Start-up of the program as a user meets it: two copies started 50 ms
# apart end as one main window holding both pages, whose run folder stays;
# a file given with no known extension opens by its bytes, and one that is
# no page is reported over the main window.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
conf=$work/config/vivadov/vivadov.conf
log=$work/state/vivadov/VIVADOV.LOG
cp "$src/tests/fixtures/shell/blue_page.htm" "$work/blue.htm"
cp "$src/tests/fixtures/shell/orange_page.htm" "$work/orange.htm"

# running PID: the process exists and is not a zombie.
running() { ps -o stat= -p "$1" 2>/dev/null | grep -qv '^Z'; }

# stop_program: ends the program as a session end does and waits.
stop_program() {
  kill -TERM $pid
  for _ in $(seq 1 100); do
    running $pid || { wait $pid 2>/dev/null; pid=; return 0; }
    sleep 0.1
  done
  fail "vivadov did not end after SIGTERM"
}

# 1. Two starts 50 ms apart: one copy hands its page to the other and ends.
"$build/bin/vivadov" "$work/blue.htm" >>"$work/out1.log" 2>&1 &
p1=$!
sleep 0.05
"$build/bin/vivadov" "$work/orange.htm" >>"$work/out2.log" 2>&1 &
p2=$!
helpers="$p1 $p2"
for _ in $(seq 1 300); do
  running $p1 && running $p2 || break
  sleep 0.1
done
if running $p1; then pid=$p1; else pid=$p2; fi
running $pid || fail "both copies ended"
sleep 1
running $p1 && running $p2 && fail "both copies still run"
helpers=
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
for _ in $(seq 1 10); do
  count=$(xdotool search --all --onlyvisible --name '^(.* — )?Vivadov$' 2>/dev/null | wc -l)
  [ "$count" -eq 1 ] && break
  sleep 0.3
done
[ "$count" -eq 1 ] || fail "$count main windows"
run=$(head -n 1 "$log" | tr -d '\r')
[ -n "$run" ] && [ -d "$run" ] || fail "the run folder named in the log is gone: '$run'"
stop_program
grep -q "blue.htm" "$conf" && grep -q "orange.htm" "$conf" ||
  fail "the main window did not hold both pages: $(grep -A5 'Recent' "$conf")"
echo "two starts: one main window with both pages"

# 2. A picture given as the page: a message over the main window, and
# the program ends only after it. A page named with no known extension
# opens by its bytes, and so does a text file with no extension at all,
# handed over by a later start.
printf '\211PNG\r\n\032\n\000\000\000\rIHDR\000\000\000\001\000\000\000\001\010\006\000\000\000' >"$work/photo.png"
cp "$work/blue.htm" "$work/blue.page"
printf 'Plain notes\nwithout any markup\n' >"$work/notes"
start_program "$work/photo.png"
find_window '^(.* — )?Vivadov$' 20 >/dev/null || fail "no main window for a picture"
dlg=$(find_dialog 20) || fail "no message about the picture"
running $pid || fail "the program ended before the message was answered"
press "$dlg" Return
for _ in $(seq 1 50); do
  running $pid || break
  sleep 0.1
done
wait $pid 2>/dev/null
start_program "$work/blue.page"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window for blue.page"
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "blue.page does not show as a page ($share)"
(cd "$work" && timeout 30 "$build/bin/vivadov" notes >>"$work/out3.log" 2>&1)
[ $? -eq 124 ] && fail "the start with notes did not end"
sleep 1
stop_program
grep -q "blue.page" "$conf" && grep -q "/notes" "$conf" ||
  fail "pages without a known extension did not open: $(grep -A5 'Recent' "$conf")"
echo "ok"
exit 0
