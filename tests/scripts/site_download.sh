#!/usr/bin/env bash
# A remote site fetched into a new local site in the running editor:
# File > Web Site > Open Site > "&Remote download" crawls a site served
# over HTTP on 127.0.0.1 into a folder that does not exist yet (offered
# and made), the progress dialog ends by itself, Open Site closes with the
# downloaded folder as the site, and the copy equals the served tree.
# Then an FTP site is downloaded with its sub-folders into a second
# folder, whose upload log lists the fetched files. A download into the
# user's own site asks before it replaces a page the user edited: Enter
# (No) keeps the edit, Yes replaces it. A start page that cannot be had is
# told, and Open Site stays open.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export HOME=$work

mkdir -p "$work/web/img" "$work/web/sub" "$work/ftp/www/sub"
printf '<html><body><a href="sub/page.htm">Page</a><img src="img/pic.gif"></body></html>\n' >"$work/web/index.htm"
printf '<html><body><a href="../index.htm">Home</a></body></html>\n' >"$work/web/sub/page.htm"
cp "$src/tests/fixtures/pictures/corner.gif" "$work/web/img/pic.gif"
printf '<p>ftp home</p>\n' >"$work/ftp/www/home.htm"
printf '<p>ftp sub</p>\n' >"$work/ftp/www/sub/more.htm"
start_web_server "$work/web"
start_ftp_server "$work/ftp"

# fill_download ADDRESS FOLDER [USER PASSWORD]: Open Site > Remote download
# with the fields typed (OK not pressed yet).
fill_download() {
  rm -f "$work/dialog.txt"
  submenu_choose "$win" File "Web Site" "Open Site..."
  find_window '^Open Site$' 10 >/dev/null || fail "no Open Site dialog"
  wait_until 10 dialog_control_shown 1003 || fail "Open Site reports no Remote download button"
  press_control 1003
  find_window '^Download Remote Web Site \(FTP, HTTP\)$' 10 >/dev/null || fail "no download dialog"
  wait_until 10 dialog_control_shown 1001 || fail "the download dialog reports no field"
  replace_field 1001 "$1"
  replace_field 1002 "$2"
  if [ $# -gt 2 ]; then
    replace_field 1003 "$3"
    replace_field 1004 "$4"
  fi
}

start_blue_page '<p>Downloading</p>'

echo "step 1: the web site"
fill_download "http://127.0.0.1:$port/" "$work/sites/web"
press_control 1
answer_message Return "the missing folder is not offered"
wait_window_gone '^Open Site$' 60 || fail "Open Site is still open after the web download"
shot root "$work/after-web.png"
diff -r "$work/web" "$work/sites/web" || fail "the local copy differs from the served site"

echo "step 2: the FTP site with its sub-folders"
mkdir -p "$work/sites/ftp"
fill_download "ftp://127.0.0.1:$ftp_port/www" "$work/sites/ftp" vivadov secret
click_control 1009
press_control 1
wait_window_gone '^Open Site$' 60 || fail "Open Site is still open after the FTP download"
diff -r "$work/ftp/www" "$work/sites/ftp" -x ornupload.log || fail "the FTP copy differs from the served folder"
log=$work/sites/ftp/ornupload.log
[ -f "$log" ] || fail "no upload log in the downloaded site"
grep -q "home.htm=" "$log" || fail "home.htm is not logged: $(cat "$log")"
grep -q "sub/more.htm=" "$log" || fail "sub/more.htm is not logged: $(cat "$log")"
[ "$(grep -v '^Address=' "$log" | grep -c '=')" -eq 2 ] || fail "the log lists other files: $(cat "$log")"
grep -qx "Address=ftp://127.0.0.1:$ftp_port/www" "$log" || fail "the log does not name the last address: $(cat "$log")"

# download_into_my_site: the web site into $mysite, where sub/page.htm holds
# an edit; waits for the question before it would be replaced.
mysite=$work/mysite
download_into_my_site() {
  fill_download "http://127.0.0.1:$port/" "$mysite"
  press_control 1
  question=$(find_window '^Overwrite\?$' 60) || fail "no question before the edited page is replaced"
  wait_until 10 dialog_control_shown 1264 || fail "the question reports no No button"
}

echo "step 3: into the user's site, where a page holds an edit: Enter keeps it"
mkdir -p "$mysite/sub"
cp "$work/web/index.htm" "$mysite/index.htm"
printf '<p>my edit</p>\n' >"$mysite/sub/page.htm"
download_into_my_site
shot_settled "$question" "$work/question.png"
press "$question" Return
wait_window_gone '^Open Site$' 60 || fail "Open Site is still open after the download"
[ "$(cat "$mysite/sub/page.htm")" = "<p>my edit</p>" ] || fail "the edit was replaced: $(cat "$mysite/sub/page.htm")"
cmp -s "$work/web/img/pic.gif" "$mysite/img/pic.gif" || fail "the picture did not come"
[ -z "$(find "$mysite" -name '*.download-*')" ] || fail "a temporary file stayed: $(find "$mysite")"

echo "step 4: Yes replaces it"
download_into_my_site
press_control 1263
wait_window_gone '^Open Site$' 60 || fail "Open Site is still open after the second download"
cmp -s "$work/web/sub/page.htm" "$mysite/sub/page.htm" || fail "Yes did not replace the page"

echo "step 5: a start page that cannot be had is told; Open Site stays"
fill_download "http://127.0.0.1:$port/missing.htm" "$mysite"
press_control 1
answer_message Return "the missing start page is not told"
open_site=$(find_window '^Open Site$' 20) || fail "Open Site went after a failed download"
press "$open_site" Escape
wait_window_gone '^Open Site$' 10 || fail "Open Site stays after Escape"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo PASS
