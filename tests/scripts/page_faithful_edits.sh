#!/usr/bin/env bash
# Edits change no more than the user did, in the running editor, and the
# saved page is read back as Chromium reads it (--dump-dom). Three trips
# to the source view and back (Ctrl+E) leave the page's bytes alone, and a
# trip with an edit writes the HTML element's LANG once; HTML offered the
# way a browser offers it (its META before the fragment) pastes the
# fragment alone, with no empty paragraph; text typed at the end of a
# table cell stays in the cell, with no P around it; Heading 2 chosen in
# Format > Paragraph > Style... makes a P with a class a heading with that
# class, and the toolbar's bullet list writes the square bullets the page
# shows. Chromium finds in the saved page the edits and nothing more.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_BAR_RECTS=$work/bars.txt
command -v chromium >/dev/null || { echo "chromium is not installed: run tools/install-deps.sh"; exit 1; }
printf '<html lang="en"><body bgcolor="#3366CC" text="#FFFFFF"><p>Text</p><table border="1"><tr><td>cell</td></tr></table><p class="note">Note</p><p>Item</p></body></html>\n' >"$work/page.htm"
open_blue_page

# ppm PICTURE COLOUR: colour_share in pixels per million.
ppm() { awk -v s="$(colour_share "$1" "$2")" 'BEGIN { printf "%d", s * 1000000 }'; }
# The source view covers the page and shows its blue tags; the page shows
# its own blue again.
source_shown() {
  shot "$win" "$work/source.png"
  [ "$(ppm "$work/source.png" '#3366CC')" -lt 1000 ] && [ "$(ppm "$work/source.png" '#0000FF')" -gt 50 ]
}
page_shown() {
  shot "$win" "$work/page.png"
  [ "$(ppm "$work/page.png" '#3366CC')" -gt 150000 ]
}
trip() {
  press "$win" ctrl+e
  wait_until 15 source_shown || fail "the source view does not show"
  [ -z "${1:-}" ] || LC_ALL=C.UTF-8 xdotool type --delay 60 "$1"
  press "$win" ctrl+e
  wait_until 15 page_shown || fail "the page does not show again"
}
# chromium_dom FILE: the document Chromium builds from the page, on one line.
chromium_dom() {
  timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom "file://$1" 2>/dev/null | tr -d '\r\n'
}

save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
cp "$work/page.htm" "$work/first.htm"
for _ in 1 2 3; do trip; done
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page after the trips"
cmp -s "$work/page.htm" "$work/first.htm" || fail "trips without an edit changed the page: $(cat "$work/page.htm")"

trip '<i>s</i>'
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page after the edited trip"
echo "after the trips: $(cat "$work/page.htm")"
[ "$(grep -o 'lang=' "$work/page.htm" | wc -l)" -eq 1 ] || fail "LANG is written more than once"

# A browser's clipboard: the META of its document, then the fragment.
printf "<meta charset='utf-8'><b>pasted</b>" >"$work/clip.html"
xclip -quiet -selection clipboard -t text/html -i "$work/clip.html" 2>/dev/null &
helpers="$helpers $!"
wait_until 5 sh -c 'xclip -selection clipboard -o -t text/html 2>/dev/null | grep -q pasted' ||
  fail "the clipboard does not offer the HTML"
press "$win" ctrl+Home
press "$win" Down Up End
press "$win" ctrl+v
# Down to the cell, at its end: type there.
press "$win" Down End
xdotool type --delay 60 "X"
# The line below: Heading 2 through the paragraph's Style window, the only
# menu path to it (OK has the focus: the formats' list is two Shift+Tabs
# back, and Heading 2 its fifth entry).
press "$win" Down
menu_open "$win" Format
menu_highlight_item Format Paragraph
menu_press Right
menu_is_open "Format > Paragraph" || fail "Format > Paragraph does not open"
menu_highlight_item "Format > Paragraph" "Style..."
xdotool key --clearmodifiers Return
wait_until 10 menu_none_open || fail "the menus stay open after Style..."
dlg=$(find_dialog 10) || fail "Style... opened no window"
timeout 10 xdotool windowfocus --sync "$dlg" 2>/dev/null || xdotool windowfocus "$dlg"
xdotool key --clearmodifiers shift+Tab shift+Tab Home Down Down Down Down
xdotool key --clearmodifiers Return
wait_window_gone 'Format Setting' || fail "the Format Setting window stays open"
# The next line becomes a list through the toolbar's Bullet List button.
press "$win" Down
click_button "$(awk -F'\t' '$1 == "ID_LIST_SQUARE" { print $2 }' "$src/resources/commands.txt")"
save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page after the paste"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
edited='<p><i>s</i>Text<b>pasted</b></p><table border="1"><tr><td>cellX</td></tr></table><h2 class="note">Note</h2><ul type=square><li type=SQUARE>Item</li></ul>'
[ "$body" = "$edited" ] || fail "the saved page holds $body"

dom=$(chromium_dom "$work/page.htm")
echo "Chromium: $dom"
[ -n "$dom" ] || fail "Chromium read nothing"
case "$dom" in
*'<html lang="en">'*'<p><i>s</i>Text<b>pasted</b></p>'*'<td>cellX</td>'*'<h2 class="note">Note</h2><ul type="square"><li type="SQUARE">Item</li></ul>'*) ;;
*) fail "Chromium builds another page: $dom" ;;
esac
case "$dom" in *'<meta'* | *'<p></p>'* | *'<td><p>'* | *'<h2 class="note"><p'* | *'<li type="SQUARE"><p'*) fail "Chromium finds more than the edits: $dom" ;; esac
echo "ok"
exit 0
