#!/usr/bin/env bash
# A large page opens under the busy cursor while the status bar says what
# runs (reading, then laying out); its frame shows only once the page is
# laid out, never half drawn, and the program answers at once after. The
# same holds for a page given on the command line. A file that is no page
# ends the busy state too, after its message.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
probe() { python3 "$src/tests/scripts/lib/cursor_probe.py" "$@"; }

# A page of about 3 MB on a blue background.
python3 - "$work/big.htm" <<'PY'
import sys
rows = []
size = 0
i = 0
while size < 3 * 1024 * 1024:
    row = ('<p>Paragraph %d with <b>bold</b>, <i>italic</i> and a <a href="p%d.htm">link</a>.</p>\n' % (i, i))
    if i % 10 == 0:
        row += '<table border=1><tr><td>a</td><td>b</td></tr></table>\n'
    rows.append(row)
    size += len(row)
    i += 1
with open(sys.argv[1], "w") as out:
    out.write('<html><head><title>Big</title></head><body bgcolor="#3366CC" text="#FFFFFF">\n')
    out.write("".join(rows))
    out.write("</body></html>\n")
PY
head -c 4096 /dev/urandom >"$work/noise.htm"

# status_crop SHOT OUT: the message pane of the status bar.
status_crop() {
  local h
  h=$(identify -format '%h' "$1")
  convert "$1" -crop "400x20+0+$((h - 22))" +repage "$2"
}
# page_crop SHOT OUT: the page area below the tabs, above the status bar.
page_crop() {
  local px py pw ph X Y
  read -r px py pw ph <<<"$(bar_report pages)"
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)"
  # The page area below its tab row, from the program's report of where
  # the page area lies on the screen.
  convert "$1" -crop "$((pw - 20))x$((ph - 60))+$((px - X + 10))+$((py - Y + 45))" +repage "$2"
}
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" != 0 ]; }
# has_text CROP: the crop is not of one colour.
has_text() {
  awk -v s="$(convert "$1" -colorspace Gray -format '%[fx:standard_deviation]' info:)" 'BEGIN { exit !(s > 0.02) }'
}

# watch_open WHOLE_OLD_PAGE: takes screenshots of the main window until the
# large page shows (sets shown to the time). Counts in busy_status the
# screenshots before that whose status pane shows a text other than the
# idle ones (status_idle.png, and status_after.png once taken); with
# WHOLE_OLD_PAGE each of them must show the old, white page whole. The
# cursor samples go to cursor.log meanwhile.
watch_open() {
  local i now blue white w
  shown=
  busy_status=0
  for i in $(seq 1 600); do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
    [ -n "$w" ] && shot "$w" "$work/s.png" || { sleep 0.1; continue; }
    win=$w
    now=$(date +%s.%N)
    page_crop "$work/s.png" "$work/page.png"
    blue=$(colour_share "$work/page.png" '#3366CC')
    if awk -v b="$blue" 'BEGIN { exit !(b >= 0.3) }'; then
      shown=$now
      break
    fi
    if [ "$1" = yes ]; then
      white=$(colour_share "$work/page.png" '#FFFFFF')
      awk -v w="$white" 'BEGIN { exit !(w >= 0.9) }' ||
        fail "a half-drawn window while opening (white $white, blue $blue)"
    fi
    status_crop "$work/s.png" "$work/status.png"
    has_text "$work/status.png" && differs "$work/status.png" "$work/status_idle.png" &&
      { [ ! -f "$work/status_after.png" ] || differs "$work/status.png" "$work/status_after.png"; } &&
      busy_status=$((busy_status + 1))
    sleep 0.1
  done
  [ -n "$shown" ] || fail "the large page did not show"
  echo "page shown after $i screenshots, $busy_status with the opening status"
  [ "$busy_status" -gt 0 ] || fail "the status bar never said what runs"
}

# check_cursor IDLE: the cursor samples in cursor.log show another cursor
# than IDLE before the page showed and only IDLE from a second after.
check_cursor() {
  local busy after
  sleep 2
  kill $helpers 2>/dev/null
  wait $helpers 2>/dev/null
  helpers=
  busy=$(awk -v idle="$1" -v t="$shown" '$1 < t && $2 != idle' "$work/cursor.log" | wc -l)
  after=$(awk -v idle="$1" -v t="$shown" '$1 > t + 1 && $2 != idle' "$work/cursor.log" | wc -l)
  echo "busy cursor in $busy samples before the page showed, $after other samples after"
  [ "$busy" -gt 0 ] || fail "no busy cursor while the page opened"
  [ "$after" = 0 ] || fail "the busy cursor stayed after the page showed"
}

# answers: File > Open shows its dialog at once.
answers() {
  press "$win" ctrl+o
  local dlg
  dlg=$(find_window 'Vivadov Open' 10) || fail "no answer $1"
  press "$dlg" Escape
  sleep 0.5
}

# 1. The program with its empty first page; the pointer rests on the page.
export VIVADOV_BAR_RECTS=$work/bars.txt
start_program
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
wait_colour "$win" '#FFFFFF' 0.5 >/dev/null || fail "the empty page does not show"
# pointer_on_page DX DY: the pointer at that offset into the page area.
pointer_on_page() {
  local px py pw ph
  read -r px py pw ph <<<"$(bar_report pages)"
  xdotool mousemove $((px + $1)) $((py + $2))
}
pointer_on_page 150 150
sleep 0.5
idle=$(probe | cut -d' ' -f2)
shot "$win" "$work/before.png"
status_crop "$work/before.png" "$work/status_idle.png"

# 2. A second copy hands the large page over. Until the page shows, every
# screenshot shows the old page whole, the status bar says what runs and
# the pointer is busy; then the pointer is as before and the status bar
# names the page.
probe 100 >"$work/cursor.log" &
helpers=$!
# The open lasts well under a second: it starts once the pointer is sampled.
wait_until 20 test -s "$work/cursor.log" || fail "the pointer is not sampled"
"$build/bin/vivadov" "$work/big.htm" >>"$work/out2.log" 2>&1
watch_open yes
check_cursor "$idle"
shot "$win" "$work/after.png"
status_crop "$work/after.png" "$work/status_after.png"
differs "$work/status_after.png" "$work/status_idle.png" || fail "the status bar does not name the page"
answers "after the page showed"

# 3. A file that is no page: its message shows; once answered, the pointer
# and the status bar are as they were.
"$build/bin/vivadov" "$work/noise.htm" >>"$work/out2.log" 2>&1
dlg=$(find_dialog 20) || fail "no message for a file that is no page"
press "$dlg" Return
# Back to where the idle pointer was read, through a move of its own,
# until the pointer shows the idle cursor there.
cursor_idle_again() {
  pointer_on_page 160 160
  pointer_on_page 150 150
  [ "$(probe | cut -d' ' -f2)" = "$idle" ]
}
wait_until 120 cursor_idle_again || fail "the busy cursor stayed after a failed open"
shot "$win" "$work/failed.png"
status_crop "$work/failed.png" "$work/status_failed.png"
differs "$work/status_failed.png" "$work/status_after.png" && fail "the status bar kept the opening text"
answers "after the failed open"

# 4. The page on the command line: the new window says what runs under the
# busy cursor before the page shows.
kill $pid
wait $pid 2>/dev/null
probe 100 >"$work/cursor.log" &
helpers=$!
wait_until 20 test -s "$work/cursor.log" || fail "the pointer is not sampled"
start_program "$work/big.htm"
watch_open no
check_cursor "$idle"
answers "after the page on the command line showed"
echo "ok"
exit 0
