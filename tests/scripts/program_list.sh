#!/usr/bin/env bash
# The program list and the tip of the day in the running editor. View >
# Edit Preview Bar adds a program (file dialog, then its description) and
# after OK the Preview bar shows a button for it; Help > Tip of the Day
# shows a tip, Next Tip shows another, and the next tip's number is kept.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"

mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/viewer"
chmod 755 "$work/bin/viewer"
# An empty list: no default programs are looked for.
printf '[Preview Bar]\n' >"$work/config/vivadov/KQConFig.log"
export VIVADOV_BAR_RECTS=$work/bars.txt

start_blue_page '<p>café 日本語</p>'

# The Preview bar is hidden at first; the Toolbar Index bar shows it.
for _ in $(seq 1 50); do [ -n "$(bar_button 30418)" ] && break; sleep 0.1; done
click_button 30418
for _ in $(seq 1 50); do [ -n "$(bar_button 30221)" ] && break; sleep 0.1; done
[ -n "$(bar_button 30221)" ] || fail "the Preview bar did not show"
[ -z "$(bar_button 10050)" ] || fail "an empty list gave a program button"

# --- View > Edit Preview Bar: Insert, the file dialog, the description.
menu_choose "$win" View "Edit Preview Bar..."
dlg=$(find_dialog 10) || fail "no Browse Programs dialog"
echo "Browse Programs: $(xdotool getwindowname "$dlg")"
press "$dlg" alt+i
sleep 1.5
# The file dialog takes a typed path; a save form asks before it "replaces"
# the existing program (nothing is written: the answer only closes it).
xdotool type --delay 40 "$work/bin/viewer"
sleep 0.3
xdotool key --clearmodifiers Return
sleep 1
ask=
for _ in $(seq 1 20); do
  ask=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Program Description$' 2>/dev/null | head -n 1)
  [ -n "$ask" ] && break
  xdotool key --clearmodifiers alt+r
  sleep 0.5
done
[ -n "$ask" ] || fail "no description box"
timeout 10 xdotool windowfocus --sync "$ask" 2>/dev/null
bind_characters "é" || fail "no free key for é"
LC_ALL=C.UTF-8 xdotool type --delay 60 'Viewer café'
xdotool key --clearmodifiers Return
sleep 0.8
# Browse Programs again, its focus on Insert: back over Cancel to OK.
press "$dlg" shift+Tab shift+Tab space
for _ in $(seq 1 50); do [ -n "$(bar_button 10050)" ] && break; sleep 0.1; done
[ -n "$(bar_button 10050)" ] || fail "the Preview bar shows no button for the program: $(cat "$work/bars.txt")"
grep -qx "Viewer café=$work/bin/viewer" "$work/config/vivadov/KQConFig.log" ||
  fail "the list lacks the program: $(cat "$work/config/vivadov/KQConFig.log")"
ls "$work/config/vivadov" | grep -q pretmp && fail "the working copy was left behind"
echo "program button at $(bar_button 10050)"

# --- Help > Tip of the Day, Next Tip.
menu_choose "$win" Help "Tip of the Day"
tip=$(find_window '^Tip of the Day$' 10) || fail "no Tip of the Day window"
sleep 0.8
shot "$tip" "$work/tip1.png"
press "$tip" alt+n
sleep 0.8
shot "$tip" "$work/tip2.png"
diff=$(compare -metric AE "$work/tip1.png" "$work/tip2.png" null: 2>&1)
echo "pixels changed by Next Tip: $diff"
[ "${diff%% *}" -gt 100 ] 2>/dev/null || fail "Next Tip did not change the tip ($diff)"
press "$tip" Return
sleep 0.5
xdotool search --all --onlyvisible --pid "$pid" --name '^Tip of the Day$' >/dev/null 2>&1 &&
  fail "Close did not close the tip"

# The next showing starts two tips further (one shown, one Next Tip).
kill -TERM "$pid"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end"
pid=
grep -q '^NumTipDay=2$' "$work/config/vivadov/vivadov.conf" ||
  fail "the next tip was not kept: $(grep -A3 '^\[Tips\]' "$work/config/vivadov/vivadov.conf")"
echo "ok"
exit 0
