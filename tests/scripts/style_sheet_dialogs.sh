#!/usr/bin/env bash
# The style sheet dialogs in the running editor, on a read-only copy of
# the program's data folder and a blue page with a STYLE of two rules and a
# LINKed sheet (an unquoted data URL, an "@media" block, a rule after it).
# Format > Style Sheet > Customize...: the box shows the STYLE's text; a
# rule typed at its end, OK. Format > Style Sheet > Apply...: the list
# holds the selectors, the preview's browser shows the chosen class
# (".big", a yellow background) from the page written for it; Apply: the
# paragraph turns yellow. Apply again, ".linked" (the rule after the
# "@media" block) made red through Modify. Ctrl+S writes the typed rule
# and the P's class, keeps the LINK and writes the sheet's file with only
# the edited rule changed; Chromium shows the saved page's styles and the
# sheet's picture, and no file of the data folder changed.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
read_only_data
dot='iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=='
sheet="/* the site's sheet */
.keep{background:url(data:image/png;base64,$dot)}
@media print {
  .hidden { display: none }
}
.linked { color:#000080 }
"
printf '%s' "$sheet" >"$work/site.css"
printf '<html><head><style>.big{background-color: #FFFF00}\n.small{color: #FF0000}</style>%s\n' \
  '<link rel="stylesheet" href="site.css"></head>' >"$work/page.htm"
printf '%s\n' '<body bgcolor="#3366CC" text="#FFFFFF"><p>Hello world</p><div class="linked"></div>' \
  '<div class="keep"></div></body></html>' >>"$work/page.htm"
open_blue_page

# The caret goes into the paragraph.
read -r bw bh bx by <<<"$(text_box "$work/shot.png")"
wx=$(xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[1] }')
wy=$(xdotool getwindowgeometry "$win" | awk '/Position/ { split($2, p, ","); print p[2] }')
click_at $((wx + bx + 5)) $((wy + by + bh / 2))
park_pointer

rm -f "$work/dialog.txt"
submenu_choose "$win" Format "Style Sheet" "Customize..."
entries=$(find_window '^Style Sheet Entries$' 10) || fail "no Style Sheet Entries dialog"
wait_until 10 dialog_control_shown 2016 || fail "the dialog reports no text box"
dialog_control_shown 2015 || fail "the dialog reports no Define button"
click_control 2016
xdotool key --clearmodifiers ctrl+End Return
xdotool type --delay 60 ".added{color: #00FF00}"
click_control 1 # OK
park_pointer
wait_window_gone '^Style Sheet Entries$' || fail "Style Sheet Entries is still open"

rm -f "$work/dialog.txt"
submenu_choose "$win" Format "Style Sheet" "Apply..."
apply=$(find_window '^Apply Style Sheet$' 10) || fail "no Apply Style Sheet dialog"
wait_until 10 dialog_control_shown 2018 || fail "the dialog reports no list"
wait_until 10 dialog_control_shown 4096 || fail "the dialog shows no preview browser"
# The list is sorted: .added, .big, .hidden, .keep, .linked, .small; the
# first is chosen. Down chooses .big, whose preview has a yellow
# background.
click_control 2018
xdotool key --clearmodifiers Home Down
# The preview file names the chosen class, and the browser shows its
# yellow paragraph.
preview_names_big() { grep -q '<P CLASS="big">' "$(find "$work/cache" -name stylePreview.htm | head -n 1)" 2>/dev/null; }
wait_until 10 preview_names_big || fail "the preview is not written for .big"
share=$(wait_colour "$apply" '#FFFF00' 0.01) || fail "the preview shows no yellow paragraph for .big ($share)"
click_control 2225 # Apply
park_pointer
wait_window_gone '^Apply Style Sheet$' || fail "Apply Style Sheet is still open"
share=$(wait_colour "$win" '#FFFF00' 0.01) || fail "the paragraph does not turn yellow ($share)"

# .linked, the fifth entry, made red in the style editor.
rm -f "$work/dialog.txt"
submenu_choose "$win" Format "Style Sheet" "Apply..."
apply=$(find_window '^Apply Style Sheet$' 10) || fail "no Apply Style Sheet dialog"
wait_until 10 dialog_control_shown 2018 || fail "the dialog reports no list"
click_control 2018
xdotool key --clearmodifiers Home Down Down Down Down
sleep 0.3
click_control 2059 # Modify
editor=$(find_window '^Style Sheet$' 10) || fail "Modify opens no style editor"
wait_until 10 dialog_control_shown 2222 || fail "the style editor shows no Name page"
press "$editor" alt+c
wait_until 10 dialog_control_shown 1999 || fail "Alt+C does not show the Colors page"
click_control 1999
click_palette_cell '#FF0000'
park_pointer
click_control 5100 # the editor's OK (the toolkit's id)
wait_window_gone '^Style Sheet$' || fail "the style editor is still open"
click_control 1 # the dialog's OK
park_pointer
wait_window_gone '^Apply Style Sheet$' || fail "Apply Style Sheet is still open"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
page=$(tr -d '\r' <"$work/page.htm")
echo "saved: $page"
grep -q '^\.added{color: #00FF00}' <<<"$page" || fail "the typed rule is not saved"
grep -qiE '<p class="big">Hello world' <<<"$page" || fail "the P has no class big"
grep -qi '<link rel="stylesheet" href="site.css">' <<<"$page" || fail "the page lost its LINK"
grep -q 'linked{' <<<"$page" && fail "the linked sheet was written into the page"
edited="/* the site's sheet */
.keep{background:url(data:image/png;base64,$dot)}
@media print {
  .hidden { display: none }
}
.linked{color: red}"
echo "sheet: $(cat "$work/site.css")"
[ "$(cat "$work/site.css")" = "$edited" ] || fail "the sheet's file is not the sheet with .linked red"
shown=$(browser_check "$work/page.htm" \
  "['.big', '.linked'].map(function (s) { var c = getComputedStyle(document.querySelector(s)); return c.backgroundColor + '/' + c.color; }).join(' ')")
echo "Chromium: $shown"
grep -qx 'js rgb(255, 255, 0)/rgb(255, 255, 255) rgba(0, 0, 0, 0)/rgb(255, 0, 0)' <<<"$shown" ||
  fail "Chromium does not show the saved styles: $shown"
grep -qE '^bg data:image/png;base64,iVBOR.* 1$' <<<"$shown" || fail "Chromium does not show the sheet's picture: $shown"
data_unchanged || fail "the data folder changed"
echo "PASS"
