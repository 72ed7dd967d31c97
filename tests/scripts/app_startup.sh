#!/usr/bin/env bash
# Start-up and shutdown of the vivadov program: main window with menu and
# status bar, a second start handing its page to the first, the window
# placement kept across runs, the -RESET switch, no critical message of
# the toolkit in any of these runs, and what greets a start
# with the tip of the day and the New Page Wizard both on: nothing over a
# page given on the command line (the keys typed go into it), the wizard
# alone without one.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
# Keys are typed: on an X server of its own.
own_display "$0" "$@"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/state" "$work/cache" "$work/run"
# The pointer stays outside the window: a panel's tooltip under it would be
# a second window of the program.
xdotool mousemove 1279 1023 2>/dev/null
chmod 700 "$work/run"
conf=$work/config/vivadov/vivadov.conf
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache \
  XDG_RUNTIME_DIR=$work/run
fail() { echo "FAIL: $*"; cat "$work"/out*.log 2>/dev/null; exit 1; }

start() {  # start [args...]: runs vivadov in the background, sets pid and win
  "$build/bin/vivadov" "$@" >"$work/out.log" 2>&1 &
  pid=$!
  win=
  for _ in $(seq 1 100); do
    win=$(xdotool search --all --onlyvisible --pid $pid --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
    [ -n "$win" ] && break
    kill -0 $pid 2>/dev/null || fail "vivadov exited early"
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window titled Vivadov appeared"
  sleep 0.5
}

stop() {  # asks the program to end (it closes its main window) and waits
  kill -TERM $pid
  for _ in $(seq 1 50); do
    kill -0 $pid 2>/dev/null || { wait $pid; pid=; no_toolkit_complaints; return 0; }
    sleep 0.1
  done
  fail "vivadov did not end after SIGTERM"
}

# no_toolkit_complaints: the run left no critical message of the toolkit
# (a widget given less room than it needs reports a size below zero).
no_toolkit_complaints() {
  ! grep -q 'Gtk-CRITICAL' "$work/out.log" || fail "the toolkit complained: $(grep 'Gtk-CRITICAL' "$work/out.log" | sort -u)"
}

# A first run shows the window maximised; without a window manager that
# cannot happen, so the test starts from a saved normal placement. The
# later starts show no tip of the day.
mkdir -p "$work/config/vivadov"
printf '[Window\\ Size]\nLeft=10\nTop=10\nRight=810\nBottom=610\nIcon=0\nMax=0\n[Tips]\nShowTipDay=0\n[File]\nWizard=0\n' >"$conf"

# 1. Main window with a menu bar and a status bar: the screenshot is not
# blank and its top and bottom strips are not the page area's plain white.
# The window can be mapped before it is first painted, and its parts are
# painted one after another, above all on a loaded machine: take
# screenshots until one passes every check, for up to 15 s.
shot_ok() {  # shot_ok: sets why when the current screenshot fails a check
  why=
  [ -f "$work/shot.png" ] || { why="screenshot failed"; return 1; }
  local mean h y sd
  mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:mean]' info:)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.05 && m < 0.999) }' ||
    { why="screenshot looks blank ($mean)"; return 1; }
  h=$(identify -format '%h' "$work/shot.png")
  for y in 0 $((h - 24)); do
    sd=$(convert "$work/shot.png" -crop "300x24+0+$y" -colorspace Gray -format '%[fx:standard_deviation]' info:)
    awk -v s="$sd" 'BEGIN { exit !(s > 0.01) }' || { why="no menu or status bar at y=$y"; return 1; }
  done
  return 0
}
start
why="screenshot failed"
for _ in $(seq 1 30); do
  w2=$(xdotool search --all --onlyvisible --pid $pid --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
  [ -n "$w2" ] && win=$w2
  rm -f "$work/shot.png"
  import -window "$win" "$work/shot.png" 2>/dev/null && shot_ok && break
  sleep 0.5
done
[ -z "$why" ] || fail "$why"

# 2. A second start with a page hands it to the first and ends quickly.
page=$work/handed.htm
echo '<html><body>handed</body></html>' >"$page"
(cd "$work" && timeout 10 "$build/bin/vivadov" handed.htm >"$work/out2.log" 2>&1)
rc=$?
[ $rc -eq 124 ] && fail "second copy did not end within 10 s"
kill -0 $pid 2>/dev/null || fail "first copy ended"
# xdotool gives up when a window vanishes during its search (GTK makes
# and drops helper windows while the page opens): count again a few times.
count=0
for _ in $(seq 1 10); do
  count=$(xdotool search --all --onlyvisible --pid $pid --name '^(.* — )?Vivadov$' 2>/dev/null | wc -l)
  [ "$count" -eq 1 ] && break
  sleep 0.3
done
[ "$count" -eq 1 ] || fail "second main window ($count)"

# 3. Placement: move and size the window, close, check the saved rectangle
# and the handed page in the recent-file list, restart and compare.
# The window is looked up again (the id found at start can belong to a
# window GTK has replaced since), and moved until the X server shows it
# there: on a loaded machine the first request can come too early.
moved=
for _ in $(seq 1 30); do
  win=$(xdotool search --all --onlyvisible --pid $pid --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
  if [ -n "$win" ]; then
    xdotool windowsize "$win" 640 480 2>/dev/null
    xdotool windowmove "$win" 120 90 2>/dev/null
    sleep 0.2
    geo=$(xdotool getwindowgeometry "$win" 2>/dev/null)
    if echo "$geo" | grep -q 'Position: 120,90' && echo "$geo" | grep -q 'Geometry: 640x480'; then
      moved=1
      break
    fi
  fi
  sleep 0.2
done
[ -n "$moved" ] || fail "the window could not be moved: $geo"
sleep 0.3
stop
grep -q "handed.htm" "$conf" || fail "the handed page is not in the recent files"
grep -q '^Left=120' "$conf" || fail "Left not saved: $(grep -A6 'Window' "$conf")"
grep -q '^Top=90' "$conf" || fail "Top not saved"
grep -q '^Right=760' "$conf" || fail "Right not saved: $(grep -A6 'Window' "$conf")"
grep -q '^Bottom=570' "$conf" || fail "Bottom not saved"
grep -q '^Max=0' "$conf" || fail "Max not 0"
start
for _ in $(seq 1 15); do
  win=$(xdotool search --all --onlyvisible --pid $pid --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
  geo=$(xdotool getwindowgeometry "$win" 2>/dev/null)
  echo "$geo" | grep -q 'Position: 120,90' && echo "$geo" | grep -q 'Geometry: 640x480' && break
  sleep 0.2
done
echo "$geo" | grep -q 'Position: 120,90' || fail "position not restored: $geo"
echo "$geo" | grep -q 'Geometry: 640x480' || fail "size not restored: $geo"
stop

# 4. -RESET deletes the program's settings before they are read.
sed -i 's/^\[File\]$/[File]\nMarker=keep-me/' "$conf"
grep -q 'Marker=keep-me' "$conf" || fail "could not prepare the File section"
start -RESET
stop
grep -q 'Marker=keep-me' "$conf" && fail "RESET left the File section"
grep -q '^Left=120' "$conf" || fail "RESET removed the window placement"

# 5. The tip of the day and the New Page Wizard on, a later run.
sed -i -e 's/^ShowTipDay=.*/ShowTipDay=1/' -e 's/^Wizard=.*/Wizard=1/' -e 's/^FirstTime=.*/FirstTime=0/' "$conf"
for key in ShowTipDay=1 Wizard=1 FirstTime=0; do
  grep -q "^$key\$" "$conf" || fail "could not set $key: $(cat "$conf")"
done
# A page given: it shows, with nothing over it; typed keys go into it.
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Given</p></body></html>\n' >"$work/given.htm"
touch -d '2001-01-01' "$work/given.htm"
start "$work/given.htm"
share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page given does not show ($share)"
press "$win" End
xdotool type --delay 60 "xyz"
save_with_ctrl_s "$win" "$work/given.htm" || fail "the keys did not reach the page: $(xdotool search --all --onlyvisible --pid "$pid" --name . getwindowname %@ 2>/dev/null | tr '\n' '|')"
grep -q '<p>Givenxyz</p>' "$work/given.htm" || fail "the typed text is not in the page: $(cat "$work/given.htm")"
window_shown '^(Wizard|Tip of the Day)$' && fail "a greeting shows over the page given"
stop
# No page given: the wizard greets the start, and no tip before it.
start
find_window '^Wizard$' 20 >/dev/null || fail "no wizard at a start without a page (tip shown: $(window_shown '^Tip of the Day$' && echo yes))"
window_shown '^Tip of the Day$' && fail "the tip of the day shows beside the wizard"
press "$(find_window '^Wizard$' 5)" Escape
wait_window_gone '^Wizard$' || fail "Escape did not close the wizard"
stop
echo "ok"
exit 0
