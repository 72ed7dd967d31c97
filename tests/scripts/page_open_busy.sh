#!/usr/bin/env bash
# A large page opens under the busy cursor while the status bar says what
# runs (reading, then laying out); its frame shows only once the page is
# laid out, never half drawn, and the program answers at once after. A file
# that is no page ends the busy state too, after its message.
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
  local h
  h=$(identify -format '%h' "$1")
  convert "$1" -crop "780x$((h - 130))+10+80" +repage "$2"
}
differs() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" != 0 ]; }

# 1. The program with its empty first page; the pointer rests on the page.
start_program
win=$(find_window '^Vivadov$' 20) || fail "no main window"
wait_colour "$win" '#FFFFFF' 0.5 >/dev/null || fail "the empty page does not show"
xdotool mousemove 400 300
sleep 0.5
idle=$(probe | cut -d' ' -f2)
shot "$win" "$work/before.png"
status_crop "$work/before.png" "$work/status_idle.png"

# 2. A second copy hands the large page over. Until the page shows, every
# screenshot shows the old page whole, and the status bar says something
# else than before; the pointer turns busy.
probe 100 >"$work/cursor.log" &
helpers=$!
"$build/bin/vivadov" "$work/big.htm" >>"$work/out2.log" 2>&1
shown=
busy_status=0
for i in $(seq 1 400); do
  shot "$win" "$work/s.png" || continue
  now=$(date +%s.%N)
  page_crop "$work/s.png" "$work/page.png"
  blue=$(colour_share "$work/page.png" '#3366CC')
  white=$(colour_share "$work/page.png" '#FFFFFF')
  if awk -v b="$blue" 'BEGIN { exit !(b >= 0.3) }'; then
    shown=$now
    break
  fi
  awk -v w="$white" 'BEGIN { exit !(w >= 0.9) }' ||
    fail "a half-drawn window while opening (white $white, blue $blue)"
  status_crop "$work/s.png" "$work/status.png"
  differs "$work/status.png" "$work/status_idle.png" && busy_status=$((busy_status + 1))
  sleep 0.1
done
[ -n "$shown" ] || fail "the large page did not show"
echo "page shown after $i screenshots, $busy_status with the opening status"
[ "$busy_status" -gt 0 ] || fail "the status bar never said what runs"

# 3. The pointer is the idle one again a moment after the page showed.
sleep 2
kill $helpers 2>/dev/null
wait $helpers 2>/dev/null
helpers=
busy=$(awk -v idle="$idle" -v t="$shown" '$1 < t && $2 != idle' "$work/cursor.log" | wc -l)
after=$(awk -v idle="$idle" -v t="$shown" '$1 > t + 1 && $2 != idle' "$work/cursor.log" | wc -l)
echo "busy cursor in $busy samples before the page showed, $after other samples after"
[ "$busy" -gt 0 ] || fail "no busy cursor while the page opened"
[ "$after" = 0 ] || fail "the busy cursor stayed after the page showed"
shot "$win" "$work/after.png"
status_crop "$work/after.png" "$work/status_after.png"
differs "$work/status_after.png" "$work/status_idle.png" || fail "the status bar does not name the page"

# 4. The program answers: File > Open shows its dialog.
press "$win" ctrl+o
dlg=$(find_window 'Vivadov Open' 10) || fail "no answer after the page showed"
press "$dlg" Escape

# 5. A file that is no page: its message shows; once answered, the pointer
# and the status bar are as they were.
"$build/bin/vivadov" "$work/noise.htm" >>"$work/out2.log" 2>&1
dlg=$(find_dialog 20) || fail "no message for a file that is no page"
press "$dlg" Return
sleep 1
xdotool mousemove 410 310
sleep 0.5
[ "$(probe | cut -d' ' -f2)" = "$idle" ] || fail "the busy cursor stayed after a failed open"
shot "$win" "$work/failed.png"
status_crop "$work/failed.png" "$work/status_failed.png"
differs "$work/status_failed.png" "$work/status_after.png" && fail "the status bar kept the opening text"
press "$win" ctrl+o
dlg=$(find_window 'Vivadov Open' 10) || fail "no answer after the failed open"
press "$dlg" Escape
echo "ok"
exit 0
