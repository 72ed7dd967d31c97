#!/usr/bin/env bash
# A list box's properties in the running editor: a page holds a SELECT of
# Apple, Pear (selected) and Plum in a FORM. A double click on the list's
# white box opens "List Properties"; "&Insert" adds Option4 at the end of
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

# The list's box: the page's white (its text is white too, but the page
# holds nothing else).
read -r bw bh bx by <<<"$(convert "$work/shot.png" -alpha off -fill black +opaque '#FFFFFF' -fill white \
  -opaque '#FFFFFF' -trim -format '%w %h %X %Y' info: | tr -d '+')"
[ "${bw:-0}" -gt 20 ] && [ "${bh:-0}" -gt 8 ] || fail "no white list box on the page (${bw:-?}x${bh:-?})"
xdotool mousemove --window "$win" $((bx + bw / 2)) $((by + bh / 2)) click --repeat 2 --delay 80 1
park_pointer
find_window '^List Properties$' 10 >/dev/null || fail "a double click on the list opens no List Properties"
wait_until 10 dialog_control_shown 1268 || fail "the dialog reports no option list"
click_control 1269 # Insert

# The option list's left edge, from its top down: the first point whose
# cursor differs from the list's own is the first row's mark.
read -r lx ly lw lh <<<"$(grep '^1268 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
xdotool mousemove $((lx + lw - 20)) $((ly + lh - 10))
sleep 0.3
plain=$(probe)
mark_y=
for ((y = ly + 2; y < ly + lh - 2; y += 3)); do
  xdotool mousemove $((lx + 8)) "$y"
  sleep 0.1
  [ "$(probe)" != "$plain" ] && { mark_y=$y; break; }
done
[ -n "$mark_y" ] || fail "no cursor of its own over the marks down the list's left edge ($lx,$ly ${lw}x$lh)"
echo "the first mark's cursor shows from y $mark_y"
# The cursor is the marks' only: over the first row's text it is the list's.
xdotool mousemove $((lx + lw / 2)) $((mark_y + 4))
sleep 0.2
[ "$(probe)" = "$plain" ] || fail "the marks' cursor shows over a row's text"
xdotool mousemove $((lx + 8)) $((mark_y + 4)) click 1
sleep 0.3
click_control 1 # OK
park_pointer
wait_window_gone '^List Properties$' || fail "the dialog is still open"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm")
echo "saved: $body"
options=$(grep -oiE '<option[^>]*>[^<]*' <<<"$body" | paste -sd'|')
[ "$options" = "<option selected>Apple|<option>Pear|<option>Plum|<option>Option4" ] ||
  fail "the options are written as $options"

dom=$(timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom "file://$work/page.htm" 2>/dev/null |
  tr -d '\r\n')
echo "Chromium: $dom"
read_options=$(grep -oiE '<option[^>]*>[^<]*' <<<"$dom" | paste -sd'|')
[ "$read_options" = "<option selected=\"\">Apple|<option>Pear|<option>Plum|<option>Option4" ] ||
  fail "Chromium reads the options as $read_options"
echo "PASS"
