#!/usr/bin/env bash
# Ctrl+P in the running editor prints the page: the print goes, through the
# toolkit's print-to-file printer named by the test hook, to a PDF file of
# one page that holds the page's text, its page number and its BODY colour
# (the CJK words have no font on the test machine: only the Latin ones are
# read back). File > Print Preview opens the preview in a window of its
# own, which its Close button closes, and so does Escape (the preview has
# the keyboard as it opens).
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_PRINT_TO_PDF="$work/out.pdf"
export VIVADOV_PRINT_REPORT="$work/print-report.txt"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page '<p>Printed café 日本語</p>'

press "$win" ctrl+p
for _ in $(seq 1 100); do
  [ -s "$work/out.pdf" ] && pdfinfo "$work/out.pdf" >/dev/null 2>&1 && break
  sleep 0.1
done
[ -s "$work/out.pdf" ] || fail "Ctrl+P wrote no PDF"
pages=$(pdfinfo "$work/out.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "the page printed on $pages pages"
text=$(pdftotext -layout "$work/out.pdf" -)
echo "$text"
grep -q "Printed café" <<<"$text" || fail "the page's text is not printed"
grep -q "Page 1 of 1" <<<"$text" || fail "no page number"
pdftoppm -png -r 30 -singlefile "$work/out.pdf" "$work/print"
share=$(colour_share "$work/print.png" '#3366CC')
echo "BODY colour share: $share"
awk -v s="$share" 'BEGIN { exit !(s > 0.5) }' || fail "the BODY colour does not fill the printed page ($share)"

# File > Print Preview: the preview window (named after the page) reports
# its buttons; Close (1) closes it. Opened again, it has the keyboard and
# Escape closes it.
preview_shown() { window_shown '^page\.htm$'; }
menu_choose "$win" File "Print Preview"
preview=$(find_window '^page\.htm$' 20) || fail "File > Print Preview opened no window"
wait_until 20 dialog_control_shown 1 || fail "the preview reports no Close button: $(cat "$work/dialog.txt" 2>/dev/null)"
press_control 1
wait_until 10 eval '! preview_shown' || fail "the preview's Close button did not close it"
menu_choose "$win" File "Print Preview"
preview=$(find_window '^page\.htm$' 20) || fail "File > Print Preview opened no window the second time"
wait_until 20 dialog_control_shown 1 || fail "the second preview reports no Close button"
# The preview has the keyboard as it opens: Escape closes it untouched.
xdotool key --clearmodifiers Escape
wait_until 10 eval '! preview_shown' || fail "Escape did not close the preview"
kill -0 "$pid" 2>/dev/null || fail "the program ended with the preview"

# In the page's preview (View > Preview in Vivadov) the web engine prints:
# Ctrl+P opens its print dialog.
press "$win" ctrl+shift+p
sleep 2
press "$win" ctrl+p
for _ in $(seq 1 50); do
  grep -q "browser print" "$work/print-report.txt" 2>/dev/null && break
  sleep 0.1
done
grep -q "browser print" "$work/print-report.txt" 2>/dev/null ||
  fail "Ctrl+P in the preview did not reach the web engine: $(cat "$work/print-report.txt" 2>/dev/null)"
sleep 1
xdotool key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the program ended after the web engine's print"
echo "ok"
exit 0
