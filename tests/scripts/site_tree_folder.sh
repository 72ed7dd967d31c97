#!/usr/bin/env bash
# Renaming folders in the Site tab of the running editor: en/platform, a
# folder with a picture and a page, takes a new name through the tree's
# menu; the site's pages that link into it follow, the pages inside it
# keep their links, and the open page still shows the picture from the
# renamed folder. A second folder takes a name holding a double quote:
# the links into it are written whole.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/site_tree.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export VIVADOV_FRAME_RECTS=$work/frame.txt

site=$work/site
mkdir -p "$site/en/platform" "$site/en/faq"
convert -size 60x60 xc:'#FF00FF' "$site/en/platform/logo.gif"
printf '<html><body bgcolor="#3366CC"><p><img src="en/platform/logo.gif" width="60" height="60"></p></body></html>\n' \
  >"$site/index.htm"
printf '<html><body><p><img src="logo.gif"> <a href="../faq/q.htm">questions</a></p></body></html>\n' \
  >"$site/en/platform/guide.htm"
printf '<html><body><p><img src="../platform/logo.gif"> <a href="../platform/guide.htm">guide</a></p></body></html>\n' \
  >"$site/en/faq/q.htm"

start_program "$site/index.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
wait_until 20 magenta_shows "$win" || fail "the page's picture does not show ($(magenta "$win"))"
open_site
wait_frame_item "$site|en"
click_frame_item "$site|en" 1 2
wait_frame_item "$site|en|platform"
wait_frame_item "$site|en|faq"

echo "step 1: en/platform takes the name products"
rename_item "$site|en|platform" "products"
moved() { [ -f "$site/en/products/logo.gif" ] && [ ! -e "$site/en/platform" ]; }
wait_until 20 moved || fail "the folder was not renamed: $(ls -R "$site/en")"
wait_frame_item "$site|en|products"
grep -q 'src="en/products/logo.gif"' "$site/index.htm" ||
  fail "index.htm still links into the old folder: $(cat "$site/index.htm")"
grep -q 'src="../products/logo.gif"' "$site/en/faq/q.htm" && grep -q 'href="../products/guide.htm"' "$site/en/faq/q.htm" ||
  fail "faq/q.htm still links into the old folder: $(cat "$site/en/faq/q.htm")"
grep -q 'src="logo.gif"' "$site/en/products/guide.htm" && grep -q 'href="../faq/q.htm"' "$site/en/products/guide.htm" ||
  fail "the page inside the folder changed its links: $(cat "$site/en/products/guide.htm")"
wait_until 20 magenta_shows "$win" || fail "the open page lost its picture ($(magenta "$win"))"
shot "$win" "$work/folder-renamed.png"

echo "step 2: en/faq takes a name holding a double quote"
rename_item "$site|en|faq" 'f"aq'
quoted() { [ -f "$site/en/f\"aq/q.htm" ] && [ ! -e "$site/en/faq" ]; }
wait_until 20 quoted || fail "the folder was not renamed: $(ls "$site/en")"
grep -q 'href="../f%22aq/q.htm"' "$site/en/products/guide.htm" ||
  fail "guide.htm does not link into the new folder whole: $(cat "$site/en/products/guide.htm")"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo "PASS"
