#!/usr/bin/env bash
# The Site tab in the running editor: Open Site fills it and its report
# fills the Inventory panel; renaming a picture in the tree rewrites the
# site's pages and keeps the picture showing in the open page and in a
# saved page opened from the tree; Delete on a picture a page links to is
# refused with a message and keeps the file. A new name holding a quote is
# written so that the pages stay whole: the picture still shows in the
# editor and in Chromium.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/site_tree.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export VIVADOV_FRAME_RECTS=$work/frame.txt

site=$work/site
mkdir -p "$site/pics" "$site/sub"
convert -size 60x60 xc:'#FF00FF' "$site/pics/logo.gif"
printf '<html><body bgcolor="#3366CC"><p><img src="pics/logo.gif" width="60" height="60"></p></body></html>\n' \
  >"$site/index.htm"
printf '<html><body bgcolor="#3366CC"><p><img src="../pics/logo.gif" width="60" height="60"></p></body></html>\n' \
  >"$site/sub/page.htm"
sub_before=$(cat "$site/sub/page.htm")

start_program "$site/index.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
wait_until 20 magenta_shows "$win" || fail "the page's picture does not show ($(magenta "$win"))"

# 1. Open Site fills the Site tab, and its report fills the Inventory.
echo "step 1"
open_site
wait_frame_item "$site|index.htm"
wait_frame_item "$site|pics"
wait_frame_item "$site|sub"
wait_until 20 inventory_row "All%20files" || fail "the Inventory shows no site report: $(grep '^row:' "$work/frame.txt")"
inventory_row "Total%20hyperlinks" || fail "the site report lacks its link rows"
shot "$win" "$work/site-open.png"

# 2. Renaming the picture through the tree's menu: the pages' links follow
# it and the open page still shows it.
echo "step 2"
click_frame_item "$site|pics" 1 2
wait_frame_item "$site|pics|logo.gif"
rename_item "$site|pics|logo.gif" "mark.gif"
renamed() { [ -f "$site/pics/mark.gif" ] && [ ! -e "$site/pics/logo.gif" ]; }
wait_until 20 renamed || fail "the picture was not renamed: $(ls "$site/pics")"
wait_frame_item "$site|pics|mark.gif"
[ "$(cat "$site/sub/page.htm")" = "${sub_before/logo.gif/mark.gif}" ] ||
  fail "sub/page.htm changed beyond its link: $(cat "$site/sub/page.htm")"
grep -q 'src="pics/mark.gif"' "$site/index.htm" || fail "index.htm still links the old name: $(cat "$site/index.htm")"
wait_until 20 magenta_shows "$win" || fail "the open page lost its picture ($(magenta "$win"))"

# The saved page opened from the tree shows the picture under its new name.
click_frame_item "$site|sub" 1 2
wait_frame_item "$site|sub|page.htm"
click_frame_item "$site|sub|page.htm" 1 2
park_pointer
page_title() { xdotool getwindowname "$win" 2>/dev/null | grep -q "page.htm"; }
wait_until 20 page_title || fail "sub/page.htm did not open: $(xdotool getwindowname "$win")"
wait_until 20 magenta_shows "$win" || fail "the opened page shows no picture ($(magenta "$win"))"
shot "$win" "$work/site-renamed.png"

# 3. Delete on the picture the pages link to: refused with a message, the
# file stays.
echo "step 3"
click_frame_item "$site|pics|mark.gif"
sleep 0.3
xdotool key --clearmodifiers Delete
answer_message Return "no refusal of the delete"
[ -f "$site/pics/mark.gif" ] || fail "the linked picture was deleted"
frame_item_shown "$site|pics|mark.gif" || fail "the picture left the tree"

# 4. A name holding a double quote: the pages keep working links.
echo "step 4"
rename_item "$site|pics|mark.gif" 'mark"x.gif'
quoted() { [ -f "$site/pics/mark\"x.gif" ] && [ ! -e "$site/pics/mark.gif" ]; }
wait_until 20 quoted || fail "the picture was not renamed: $(ls "$site/pics")"
grep -q 'src="../pics/mark%22x.gif"' "$site/sub/page.htm" ||
  fail "sub/page.htm does not link the new name whole: $(cat "$site/sub/page.htm")"
wait_until 20 magenta_shows "$win" || fail "the open page lost its picture ($(magenta "$win"))"
timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
  --window-size=400,300 --screenshot="$work/chromium.png" --user-data-dir="$work/chromium" \
  "file://$site/sub/page.htm" >/dev/null 2>&1
[ -f "$work/chromium.png" ] || fail "Chromium made no picture of the page"
awk -v s="$(colour_share "$work/chromium.png" '#FF00FF')" 'BEGIN { exit !(s > 0.002) }' ||
  fail "Chromium shows no picture in sub/page.htm"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo "PASS"
