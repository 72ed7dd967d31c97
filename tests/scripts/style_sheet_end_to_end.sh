#!/usr/bin/env bash
# A style sheet from start to end in the running editor, on a one-paragraph
# page: Format > Style Sheet > Define..., "big" typed on the Name page, the
# yellow cell of "Back&ground color:", OK; Format > Style Sheet > Apply...,
# ".big", Apply: the paragraph turns yellow. Ctrl+S writes a yellow ".big"
# rule and the P with class "big", and pagetool's picture of the saved
# file shows the yellow band.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page '<p>Hello world</p>'

# The caret goes into the paragraph.
read -r bw bh bx by <<<"$(text_box "$work/shot.png")"
read -r wx wy <<<"$(xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')"
click_at $((wx + bx + 5)) $((wy + by + bh / 2))
park_pointer

define_style_rule big 1998 '#FFFF00'

rm -f "$work/dialog.txt"
submenu_choose "$win" Format "Style Sheet" "Apply..."
find_window '^Apply Style Sheet$' 10 >/dev/null || fail "no Apply Style Sheet dialog"
wait_until 10 dialog_control_shown 2225 || fail "the dialog reports no Apply button"
click_control 2225 # .big, the only entry, is chosen
park_pointer
wait_window_gone '^Apply Style Sheet$' || fail "Apply Style Sheet is still open"
share=$(wait_colour "$win" '#FFFF00' 0.01) || fail "the paragraph does not turn yellow ($share)"
# The yellow band lies where the paragraph's text is.
shot_settled "$win" "$work/yellow.png"
read -r yw yh yx yy <<<"$(convert "$work/yellow.png" -alpha off -fill black +opaque '#FFFF00' -fill white \
  -opaque '#FFFF00' -trim -format '%w %h %X %Y' info: | tr -d '+')"
[ "${yw:-0}" -gt 100 ] && [ "${yh:-0}" -gt 8 ] || fail "no yellow band (${yw:-?}x${yh:-?})"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
page=$(tr -d '\r\n' <"$work/page.htm")
echo "saved: $page"
grep -qiE '\.big\{background-color: (#FFFF00|yellow)\}' <<<"$page" || fail "no yellow .big rule"
grep -qiE '<p class="big">Hello world</p>' <<<"$page" || fail "the P has no class big"

"$build/bin/pagetool" render "$work/page.htm" 400 "$work/render.png" || fail "pagetool render failed"
share=$(colour_share "$work/render.png" '#FFFF00')
awk -v s="$share" 'BEGIN { exit !(s > 0.01) }' || fail "pagetool's picture shows no yellow band ($share)"
echo "PASS"
