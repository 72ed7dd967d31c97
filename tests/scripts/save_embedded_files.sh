#!/usr/bin/env bash
# Saving a page read from a test server on 127.0.0.1 into a local folder:
# the page shows two different pictures of one name (logo.gif and
# pics/logo.gif) and links a style sheet (css/site.css). The Save Embedded
# Files dialog lists the three files under the page's new path, the second
# picture under a name of its own; a row renamed in place and OK give the
# files beside the page and the saved page's SRCs and LINK pointing at
# them; Chromium shows both pictures and the sheet's red paragraph.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt

mkdir -p "$work/out" "$work/site/pics" "$work/site/css"
convert -size 60x40 xc:'#CC6633' "$work/site/logo.gif"
convert -size 60x40 xc:'#3366CC' "$work/site/pics/logo.gif"
printf 'p { background-color: #FF0000 }\n' >"$work/site/css/site.css"
# The pictures by addresses relative to the page: they load from the
# server, not from the folder of the page's local copy.
cat >"$work/site/page.htm" <<'PAGE'
<html><head><link rel="stylesheet" href="css/site.css"></head>
<body><p>On red <img src="logo.gif"> <img src="pics/logo.gif"></p></body></html>
PAGE
start_web_server "$work/site"
start_program "http://127.0.0.1:$port/page.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
# The pictures and the sheet have arrived when their colours show.
wait_colour "$win" '#CC6633' 0.002 >/dev/null || fail "the first picture does not show"
wait_colour "$win" '#3366CC' 0.002 >/dev/null || fail "the second picture does not show"
wait_colour "$win" '#FF0000' 0.002 >/dev/null || fail "the sheet's red paragraph does not show"

# A page from the web has no file of its own: Ctrl+S asks for a name.
save_new_with_ctrl_s "$win" "$work/out/page.htm"

dlg=$(find_window '^Save Embedded Files ' 20) || fail "no Save Embedded Files dialog"
title=$(xdotool getwindowname "$dlg")
[ "$title" = "Save Embedded Files $work/out/page.htm" ] || fail "title: $title"
wait_until 10 dialog_control_shown 1608 || fail "the list is not shown"
wait_until 10 dialog_control_shown 1609 || fail "no Rename button"

# The rows come in the page's order: site.css, logo.gif, logo0.gif. Only
# the second row chosen: a click below the rows chooses none and focuses
# the list; Home chooses the first row, Down the second. Then Rename, the
# new name typed in place, Enter, OK.
choose_first_row 1608
xdotool key Down
sleep 0.3
click_control 1609
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 15 "logo2.gif"
xdotool key Return
sleep 0.5
click_control 1
wait_window_gone '^Save Embedded Files ' 10 || fail "the dialog stayed"

wait_until 10 test -s "$work/out/page.htm" || fail "the page was not saved"
echo "saved: $(ls "$work/out"): $(cat "$work/out/page.htm")"
cmp -s "$work/site/logo.gif" "$work/out/logo2.gif" || fail "no logo2.gif copy: $(ls "$work/out")"
cmp -s "$work/site/pics/logo.gif" "$work/out/logo0.gif" || fail "no logo0.gif copy of pics/logo.gif: $(ls "$work/out")"
cmp -s "$work/site/css/site.css" "$work/out/site.css" || fail "no site.css copy: $(ls "$work/out")"
[ -e "$work/out/logo.gif" ] && fail "the renamed row was also saved under its old name"
grep -q 'src="logo2.gif"' "$work/out/page.htm" || fail "SRC not logo2.gif: $(cat "$work/out/page.htm")"
grep -q 'src="logo0.gif"' "$work/out/page.htm" || fail "SRC not logo0.gif: $(cat "$work/out/page.htm")"
grep -q '<link rel="stylesheet" href="site.css">' "$work/out/page.htm" ||
  fail "the LINK does not name site.css: $(cat "$work/out/page.htm")"
kill $helpers 2>/dev/null # the saved page must not need the server
shown=$(browser_check "$work/out/page.htm" "getComputedStyle(document.querySelector('p')).backgroundColor")
echo "Chromium: $shown"
grep -qx 'img logo2.gif 60' <<<"$shown" && grep -qx 'img logo0.gif 60' <<<"$shown" ||
  fail "Chromium does not show both pictures: $shown"
grep -qx 'js rgb(255, 0, 0)' <<<"$shown" || fail "Chromium does not show the sheet's red paragraph: $shown"
echo "ok"
exit 0
