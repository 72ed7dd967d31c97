#!/usr/bin/env bash
# A form field in the running editor, from start to end, on a page whose
# BODY is empty: Insert > Form > Edit Box puts a field on the page; a
# double click on it opens "Edit box properties", where the name "email"
# is typed and "&Password" chosen; "&Form" opens "Form Property", where
# the action "send.php" is typed; OK, OK. The page shows the field's white
# box with its sunken edge (a grey line, then a black one, inside its top
# and left side), and Ctrl+S writes a FORM with ACTION "send.php" holding
# a P with an INPUT of TYPE "PASSWORD" and NAME "email". Two radio
# buttons inserted after it in its form are one choice (one NAME), as
# Chromium shows with the saved page, whose FORM names no ENCTYPE.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page ""

# insert_field ITEM: Insert > Form > ITEM; the Form submenu is opened
# with Right.
insert_field() {
  menu_open "$win" "Insert"
  menu_highlight_item "Insert" "Form"
  menu_press Right
  menu_is_open "Insert > Form" || fail "Insert > Form did not open (open: $(menus_open | tr '\n' ' '))"
  menu_highlight_item "Insert > Form" "$1"
  xdotool key --clearmodifiers Return
  wait_until 10 menu_none_open || fail "the menus stay open after $1"
  park_pointer
}
insert_field "Edit Box"

# white_box PICTURE: "width height x y" of the white inside the page's
# blue (the field's box: the page has no text), in window pixels.
white_box() {
  local bw bh bx by w h x y
  read -r bw bh bx by <<<"$(page_box "$1")"
  [ -n "$by" ] || return 1
  read -r w h x y <<<"$(convert "$1" -crop "${bw}x${bh}+$bx+$by" +repage -alpha off -fill black \
    +opaque '#FFFFFF' -fill white -opaque '#FFFFFF' -trim -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')"
  echo "$w $h $((x + bx)) $((y + by))"
}
field_shown() {
  shot "$win" "$work/shot.png"
  read -r fw fh fx fy <<<"$(white_box "$work/shot.png")"
  [ "${fw:-0}" -gt 40 ] && [ "${fw:-0}" -lt 600 ] && [ "${fh:-0}" -gt 10 ] && [ "${fh:-0}" -lt 60 ]
}
wait_until 10 field_shown || fail "no field shows after Insert > Form > Edit Box (${fw:-?}x${fh:-?})"
echo "field ${fw}x$fh at $fx,$fy"

# The window's origin: the screenshot is of the window.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((fx + fw / 2)) $((fy + fh / 2))
sleep 0.3
xdotool click --repeat 2 --delay 80 1
park_pointer
find_window '^Edit box properties$' 10 >/dev/null || fail "no Edit box properties dialog after a double click"
wait_until 10 dialog_control_shown 1202 || fail "the dialog reports no name field"
click_control 1202
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 "email"
click_control 1235 # Password
# The report names the dialog shown last: the OK button is found now.
read -r okx oky <<<"$(dialog_control 1)"
[ -n "$oky" ] || fail "the field's dialog reports no OK button"
click_control 1720 # Form
find_window '^Form Property$' 10 >/dev/null || fail "no Form Property dialog after \"&Form\""
wait_until 10 dialog_control_shown 1635 || fail "Form Property reports no action field"
click_control 1635
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 60 "send.php"
click_control 1 # OK
wait_window_gone '^Form Property$' || fail "Form Property stays open after OK"
window_shown '^Edit box properties$' || fail "the field's dialog is gone after Form Property"
sleep 0.3
click_at "$okx" "$oky" # OK
park_pointer
wait_window_gone '^Edit box properties$' || fail "Edit box properties stays open after OK"

# The field as drawn: white, with a grey line and then a black one inside
# its left side, halfway down. The page has the focus back, so End takes
# its blinking caret from the field's left side to the end of the line.
press "$win" End
wait_until 10 field_shown || fail "the field does not show after OK"
shot_settled "$win" "$work/field.png"
read -r fw fh fx fy <<<"$(white_box "$work/field.png")"
mid=$((fy + fh / 2))
pixel() { convert "$work/field.png" -crop "1x1+$1+$2" +repage -format '%[hex:p{0,0}]' info: | cut -c1-6; }
edge="$(pixel $((fx + 1)) "$mid") $(pixel $((fx + 2)) "$mid") $(pixel $((fx + fw / 2)) "$mid")"
echo "field ${fw}x$fh at $fx,$fy; left edge, inside: $edge"
[ "$edge" = "A0A0A0 000000 FFFFFF" ] || fail "the field has no sunken edge: $edge"
top="$(pixel $((fx + fw / 2)) $((fy + 1))) $(pixel $((fx + fw / 2)) $((fy + 2)))"
[ "$top" = "A0A0A0 000000" ] || fail "the field's top has no sunken edge: $top"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
grep -qiE '<form [^>]*action="send.php"[^>]*><p><input [^>]*></p></form>' <<<"$body" ||
  fail "no FORM with ACTION send.php holding a P with the INPUT"
input=$(grep -oiE '<input [^>]*>' <<<"$body")
grep -qiE 'type="PASSWORD"' <<<"$input" || fail "the INPUT is no password field: $input"
grep -qE 'name="email"' <<<"$input" || fail "the INPUT is not named email: $input"

# Two radio buttons after the field, in its form: one choice, so one
# name; the FORM the editor made names no ENCTYPE (browsers send theirs).
insert_field "Radio Button"
insert_field "Radio Button"
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save the radio buttons"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
radios=$(grep -oiE '<input [^>]*type="?radio"?[^>]*>' <<<"$body")
[ "$(wc -l <<<"$radios")" = 2 ] || fail "not two radio buttons: $body"
names=$(grep -oE 'name="[^"]*"' <<<"$radios" | sort -u)
[ "$(wc -l <<<"$names")" = 1 ] || fail "the radio buttons have different names: $radios"
[ "$(grep -oiE '<form[ >]' <<<"$body" | wc -l)" = 1 ] || fail "the radio buttons are not in the one form: $body"
! grep -qi 'enctype' <<<"$body" || fail "the form names an ENCTYPE: $body"
# In Chromium, a copy of the saved page that checks the first radio
# button and then the second: the first is no longer checked, and the
# form sends the browsers' own encoding.
{
  cat "$work/page.htm"
  cat <<'PROBE'
<script>
var r = document.querySelectorAll('input[type=radio]');
r[0].click(); var first = r[0].checked; r[1].click();
document.title = 'probe ' + first + ' ' + r[0].checked + ' ' + r[1].checked + ' ' + document.forms[0].enctype;
</script>
PROBE
} >"$work/probe.htm"
title=$(timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
  --user-data-dir="$work/chromium" --dump-dom "file://$work/probe.htm" 2>/dev/null |
  grep -o '<title>probe [^<]*</title>')
echo "chromium: $title"
[ "$title" = "<title>probe true false true application/x-www-form-urlencoded</title>" ] ||
  fail "in Chromium the radio buttons are no one choice, or the form's encoding is not the browsers': $title"
echo "PASS"
