#!/usr/bin/env bash
# A list box's properties in the running editor: a page holds a SELECT of
# Apple, Pear (selected) and Plum in a FORM. A double click on the list's
# white box opens "List Properties"; "&Insert" adds Option3 at the end of
# the option list. The pointer, moved down the left edge of the list,
# takes the marks' own cursor over the first row's mark (the X server's
# cursor tells); a click there marks Apple and, with one choice only,
# clears Pear's mark. OK and Ctrl+S write the four OPTIONs with Apple
# selected, and Chromium reads the saved page as the dialog showed it.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
probe() { python3 "$src/tests/scripts/lib/cursor_probe.py" | cut -d' ' -f2-; }
start_blue_page '<form><p><select name="fruit"><option>Apple<option selected>Pear<option>Plum</select></p></form>'

# The list's box: the white within the page's blue (the page holds
# nothing else).
read -r bw bh bx by <<<"$(text_box "$work/shot.png")"
[ "${bw:-0}" -gt 20 ] && [ "${bh:-0}" -gt 8 ] || fail "no white list box on the page (${bw:-?}x${bh:-?})"
xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + bh / 2)) click --repeat 2 --delay 80 1
park_pointer
find_window '^List Properties$' 10 >/dev/null || fail "a double click on the list opens no List Properties"
wait_until 10 dialog_control_shown 1268 || fail "the dialog reports no option list"
click_control 1269 # Insert

# The option list from its top down: the first height at which the
# cursor at its left edge differs from the cursor further right is the
# first row's mark (the header shows a cursor of its own).
read -r lx ly lw lh <<<"$(grep '^1268 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
cursor_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.1
  probe
}
header=$(cursor_at $((lx + 8)) $((ly + 3)))
mark_y=
for ((y = ly + 2; y < ly + lh - 2; y += 3)); do
  plain=$(cursor_at $((lx + lw / 2)) "$y")
  now=$(cursor_at $((lx + 8)) "$y")
  [ "$now" != "$plain" ] && [ "$now" != "$header" ] && { mark_y=$y; break; }
done
[ -n "$mark_y" ] || fail "no cursor of its own over the marks down the list's left edge ($lx,$ly ${lw}x$lh)"
echo "the first mark's cursor ($now, the row's $plain) shows from y $mark_y"
xdotool mousemove $((lx + 8)) $((mark_y + 4)) click 1
sleep 0.3
click_control 1 # OK
park_pointer
wait_window_gone '^List Properties$' || fail "the dialog is still open"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm")
echo "saved: $body"
options=$(grep -oiE '<option[^>]*>[^<]*' <<<"$body" | paste -sd'|')
[ "$options" = "<option selected>Apple|<option>Pear|<option>Plum|<option>Option3" ] ||
  fail "the options are written as $options"

dom=$(timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom "file://$work/page.htm" 2>/dev/null |
  tr -d '\r\n')
echo "Chromium: $dom"
read_options=$(grep -oiE '<option[^>]*>[^<]*' <<<"$dom" | paste -sd'|')
[ "$read_options" = "<option selected=\"\">Apple|<option>Pear|<option>Plum|<option>Option3" ] ||
  fail "Chromium reads the options as $read_options"
echo "PASS"
