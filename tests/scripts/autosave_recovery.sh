#!/usr/bin/env bash
# Crash recovery: a run that ends without closing (killed) leaves its
# autosaved copy listed in the run log; the next start offers to reload it
# (prompt 131), reopens the page with the autosaved text as a modified
# page and records a fresh copy at once, so a second crash seconds later
# still offers the text; a save that fails keeps the copy too.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
log=$work/state/vivadov/VIVADOV.LOG
mkdir "$work/site"
page=$work/site/notes.htm
echo '<html><body><p>saved text</p></body></html>' >"$page"
export VIVADOV_AUTOSAVE_MS=300

# The state a killed run leaves: its temporary folder with the autosaved
# copy of a modified page, listed in the log.
mkdir -p "$work/state/vivadov" "$work/cache/vivadov/run-Ab12Cd"
old=$work/cache/vivadov/run-Ab12Cd
echo '<html><body><p>autosaved text</p></body></html>' >"$old/copy.htm"
printf '%s\r\n[AUTOSAVE]\r\n%s=%s\r\n' "$old" "$page" "$old/copy.htm" >"$log"

# answer_reload: waits for prompt 131 and answers Yes, the default button.
answer_reload() {
  local dlg
  dlg=$(find_dialog 40) || fail "no reload prompt"
  press "$dlg" Return
}

# wait_autosaved TEXT: the log lists the page again with a copy in the new
# run's folder that holds TEXT; prints the copy.
wait_autosaved() {
  local copy=
  for _ in $(seq 1 100); do
    copy=$(grep -a "^$page=" "$log" 2>/dev/null | head -n 1 | cut -d= -f2- | tr -d '\r')
    if [ -n "$copy" ] && [ "${copy#$old}" = "$copy" ] && grep -q "$1" "$copy" 2>/dev/null; then
      echo "$copy"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# crash: ends the program as a crash does; nothing is cleaned up.
crash() {
  kill -9 $pid
  wait $pid 2>/dev/null
  pid=
}

# 1. The first start offers the copy; Yes reloads it, and the frame's
# autosave writes the reloaded text into this run's folder.
start_program
answer_reload
copy=$(wait_autosaved 'autosaved text') || fail "the reloaded page was not autosaved: $(cat "$log")"
[ -e "$old" ] && fail "the previous run's folder was kept"
grep -q 'saved text' "$page" || fail "the page's own file changed"
echo "reloaded and autosaved into $copy"

# 2. Killed: nothing is cleaned up. The next start offers the copy again
# and reloads the same text.
crash
old=$(dirname "$copy")
start_program
answer_reload
copy2=$(wait_autosaved 'autosaved text') || fail "the second reload lost the text: $(cat "$log")"
echo "reloaded again into $copy2"
crash

# 3. With the usual ten-minute interval: the reloaded page's fresh copy is
# written at once, so a crash seconds after the recovery loses nothing.
unset VIVADOV_AUTOSAVE_MS
old=$(dirname "$copy2")
start_program
answer_reload
copy3=$(wait_autosaved 'autosaved text') || fail "no fresh copy after the recovery: $(cat "$log")"
crash
old=$(dirname "$copy3")
start_program
answer_reload
copy4=$(wait_autosaved 'autosaved text') || fail "a second crash lost the recovered text: $(cat "$log")"
echo "a crash right after the recovery kept the text ($copy4)"

# 4. Save into a folder that may not be written (mode 555: the program's
# own check refuses it, for root too) fails with a message; the copy and
# its log line stay, so a crash now still offers the text.
chmod 555 "$work/site"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
press "$win" ctrl+s
dlg=$(find_dialog 20) || fail "no message about the failed save"
grep -q 'saved text' "$page" || fail "the page's own file changed"
grep -q "^$page=$copy4" "$log" || fail "the failed save dropped the log line: $(cat "$log")"
[ -s "$copy4" ] || fail "the failed save removed the autosaved copy"
crash
chmod 755 "$work/site"
[ "$(ls -A "$work/site")" = notes.htm ] || fail "litter beside the page: $(ls -A "$work/site")"
old=$(dirname "$copy4")
start_program
answer_reload
wait_autosaved 'autosaved text' >/dev/null || fail "the failed save lost the text: $(cat "$log")"
crash
echo "ok"
exit 0
