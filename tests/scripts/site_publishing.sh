#!/usr/bin/env bash
# A local site published to an FTP server on 127.0.0.1 in the running
# editor: File > Web Site > Open Site opens a fixture site (a missing
# folder is offered and made, an empty field closes the site again);
# File > Web Site > Upload Site sends it whole, then sends nothing when
# nothing changed, sends again what the server lost, never sends the
# upload log, writes no log when the overwrite question is cancelled and
# puts the site in the login folder when the address names none; File >
# File Transfers > FTP browse... shows the site on the server and brings a
# page back. Every upload ends with a word of what was sent; the overwrite
# question is as large as its text. On a line of 20 kB/s, Cancel in the
# middle of a large page acts at once and the server keeps its old copy
# whole, with no temporary file. The log-in is gone at the next opening
# unless "Remember password" was on; then it comes back in a new run from
# the keyring (a private session bus with an unlocked gnome-keyring). A
# page opened from an address with a password in it never shows it, and
# the settings never hold it.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export VIVADOV_BAR_RECTS=$work/bars.txt
export HOME=$work

# A private session bus with an unlocked keyring, when the tools exist.
keyring=
if command -v dbus-daemon >/dev/null && command -v gnome-keyring-daemon >/dev/null; then
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null)
  bus_address=$(sed -n 1p <<<"$bus")
  bus_pid=$(sed -n 2p <<<"$bus")
  if [ -n "$bus_address" ] && [ -n "$bus_pid" ]; then
    helpers="$helpers $bus_pid"
    export DBUS_SESSION_BUS_ADDRESS=$bus_address
    printf keyring-test | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
    helpers="$helpers $!"
    keyring=1
  fi
fi
[ -n "$keyring" ] || unset DBUS_SESSION_BUS_ADDRESS

mkdir -p "$work/ftp/www"
start_ftp_server "$work/ftp"
site=$work/sites/first
mkdir -p "$work/sites"
address="ftp://127.0.0.1:$ftp_port/www"

# open_dialog TITLE ITEM: File > Web Site > ITEM, waiting for the dialog.
open_dialog() {
  rm -f "$work/dialog.txt"
  submenu_choose "$win" File "Web Site" "$2"
  find_window "^$1\$" 10 >/dev/null || fail "no $1 dialog"
  wait_until 10 dialog_control_shown 1001 || fail "$1 reports no field"
}
# upload [USER PASSWORD] [CHECKS...]: Upload Site with the address typed,
# the log-in when given, the check boxes named clicked, then OK; waits
# until the dialog is gone.
upload_site() {
  local user=$1 password=$2
  shift 2
  open_dialog "Upload Site" "Upload Site..."
  replace_field 1001 "$UPLOAD_ADDRESS"
  [ "$user" = - ] || replace_field 1002 "$user"
  [ "$password" = - ] || replace_field 1003 "$password"
  for check in "$@"; do click_control "$check"; done
  press_control 1
}
# wait_upload_done WHEN: the word on what was sent is read (Return), then
# Upload Site closes.
wait_upload_done() {
  answer_message Return "no word on what was sent $1"
  wait_window_gone '^Upload Site$' 60 || fail "Upload Site is still open $1"
}
# on_server LOCAL REMOTE: the server's copy equals the local file (the
# server may still be closing the file when the client's dialog ends).
on_server() { wait_until 10 cmp -s "$1" "$2"; }
# overwrite_answer ID: waits for the overwrite question and presses the
# button ID (1265 Yes To All, 2 Cancel).
overwrite_answer() {
  find_window '^Overwrite\?$' 30 >/dev/null || fail "no overwrite question"
  # The report is the question's once it lists Yes To All (the transfer
  # window under it may have written its own Cancel last).
  wait_until 10 dialog_control_shown 1265 || fail "the overwrite question does not report itself"
  wait_until 10 dialog_control_shown "$1" || fail "the overwrite question reports no button $1"
  # The question is shown whole: its text box is as wide as a line of it
  # and as high as its two lines, not a column of two letters a line.
  local qx qy qw qh
  read -r qx qy qw qh <<<"$(grep '^2139 ' "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
  [ "${qw:-0}" -ge 250 ] && [ "${qh:-999}" -le 80 ] ||
    fail "the overwrite question is cut: its text is $qw x $qh pixels"
  local bx by
  read -r bx by <<<"$(dialog_control "$1")"
  rm -f "$work/dialog.txt"
  click_at "$bx" "$by"
  park_pointer
}
served_stamp() { find "$work/ftp" -type f -printf '%p %T@\n' | sort; }
# quit: ends the program (settings are saved) and waits for it.
quit_program() {
  kill -TERM "$pid"
  wait_until 30 program_ended || fail "vivadov did not end after SIGTERM"
  pid=
}
program_ended() { ! kill -0 "$pid" 2>/dev/null; }

start_blue_page '<p>Publishing</p>'

# 1. Open Site on a missing folder: offered (Yes), made, and opened.
echo "step 1"
open_dialog "Open Site" "Open Site..."
replace_field 1001 "$site"
press_control 1
answer_message Return "the missing folder is not offered"
wait_window_gone '^Open Site$' || fail "Open Site is still open"
[ -d "$site" ] || fail "the missing site folder was not made"
mkdir -p "$site/pics" "$site/sub"
printf '<html><body><p>Home</p><img src="pics/corner.gif"></body></html>\n' >"$site/index.htm"
printf '<html><body><p>Sub</p></body></html>\n' >"$site/sub/page.htm"
cp "$src/tests/fixtures/pictures/corner.gif" "$site/pics/corner.gif"

# 2. The site goes up whole (both boxes checked at the first upload: no
echo "step 2"
# log yet, so every file counts as changed); the log stays home.
UPLOAD_ADDRESS=$address
upload_site vivadov secret
wait_upload_done "after the first upload"
for f in index.htm sub/page.htm pics/corner.gif; do
  on_server "$site/$f" "$work/ftp/www/$f" || fail "$f is not on the server: $(ls -R "$work/ftp")"
done
[ -f "$site/ornupload.log" ] || fail "no upload log in the site"
[ ! -e "$work/ftp/www/ornupload.log" ] || fail "the upload log went to the server"

# 3. Modified files only, right after (log-in not remembered: typed
echo "step 3"
# again): nothing is sent and the transfer window closes at once.
before=$(served_stamp)
upload_site vivadov secret 1006
# Timed from OK on: typing into the dialog is no part of the upload.
start=$SECONDS
wait_upload_done "after the modified-only upload"
[ $((SECONDS - start)) -le 20 ] || fail "the upload that sends nothing took $((SECONDS - start)) s"
[ "$(served_stamp)" = "$before" ] || fail "a file was sent again: $(served_stamp)"

# 4. The server lost a file: both boxes checked send it again, and the
echo "step 4"
# log still stays home, also with both boxes cleared.
rm "$work/ftp/www/sub/page.htm"
upload_site vivadov secret
wait_upload_done "after the lost file"
on_server "$site/sub/page.htm" "$work/ftp/www/sub/page.htm" || fail "the lost file was not sent again"
upload_site vivadov secret 1005 1006
overwrite_answer 1265
wait_upload_done "after a full upload"
[ ! -e "$work/ftp/www/ornupload.log" ] || fail "the upload log went to the server"

# 5. Cancel in the overwrite question writes no log.
echo "step 5"
rm "$site/ornupload.log"
upload_site vivadov secret 1005 1006
overwrite_answer 2
wait_upload_done "after Cancel in the overwrite question"
[ ! -e "$site/ornupload.log" ] || fail "a cancelled upload wrote the log"

# 5b. A line of 20 kB/s: Cancel in the middle of a 300 kB page acts at
echo "step 5b"
# once; the server keeps its old copy whole and no temporary file.
mkdir -p "$work/slow/www"
saved_port=$ftp_port
start_ftp_server "$work/slow" --throttle 20000 --lifetime 300
slow_port=$ftp_port
ftp_port=$saved_port
head -c 300000 /dev/urandom >"$site/big.htm"
head -c 40000 /dev/urandom >"$work/slow/www/big.htm"
cp "$work/slow/www/big.htm" "$work/old-big.htm"
UPLOAD_ADDRESS="ftp://127.0.0.1:$slow_port/www"
upload_site vivadov secret 1005 1006
overwrite_answer 1265
find_window 'FTP Uploading Progress' 30 >/dev/null || fail "no transfer window"
part_grown() { [ "$(stat -c %s "$work/slow/www/.big.htm.part" 2>/dev/null || echo 0)" -ge 30000 ]; }
wait_until 30 part_grown || fail "the page does not travel: $(ls -la "$work/slow/www")"
wait_until 10 dialog_control_shown 2 || fail "the transfer window reports no Cancel"
click_control 2
cancelled_at=$(date +%s%N)
msg=$(wait_until_print 30 message_box) || fail "no word after Cancel"
took_ms=$(( ($(date +%s%N) - cancelled_at) / 1000000 ))
echo "the word after Cancel came $took_ms ms after the click"
[ "$took_ms" -le 3000 ] || fail "Cancel took $took_ms ms"
cmp -s "$work/old-big.htm" "$work/slow/www/big.htm" || fail "the server's old copy changed"
[ ! -e "$work/slow/www/.big.htm.part" ] || fail "a temporary file stayed on the server"
answer_message Return "the word after Cancel stays"
wait_window_gone '^Upload Site$' 30 || fail "Upload Site is still open after Cancel"
[ ! -e "$site/ornupload.log" ] || fail "a cancelled upload wrote the log"
rm "$site/big.htm"

# 6. The log-in was not remembered: OK without typing it is refused.
echo "step 6"
upload_site - -
answer_message Return "an empty log-in was not refused"
find_window '^Upload Site$' 5 >/dev/null || fail "Upload Site closed after a refused log-in"
rm -f "$work/dialog.txt"
press "$(find_window '^Upload Site$')" Escape
wait_window_gone '^Upload Site$' 60 || fail "Upload Site is still open after Escape"

# 7. An address without a folder lands in the login folder; this time the
echo "step 7"
# log-in is remembered.
UPLOAD_ADDRESS="127.0.0.1:$ftp_port"
upload_site vivadov secret 1004
wait_upload_done "after the upload to the login folder"
on_server "$site/index.htm" "$work/ftp/index.htm" || fail "the site is not in the login folder: $(ls "$work/ftp")"
[ ! -e "$work/ftp/ornupload.log" ] || fail "the upload log went to the server"

# 7b. File > File Transfers > FTP browse... connects, shows the uploaded
# site and brings a page of it back into a local folder.
echo "step 7b"
mkdir -p "$work/back"
rm -f "$work/dialog.txt"
submenu_choose "$win" File "File Transfers" "FTP browse..."
transfer=$(find_window '^File Transfer$' 10) || fail "no File Transfer dialog"
connect_ftp_site "ftp://127.0.0.1:$ftp_port/" vivadov secret
wait_item 1004 "/|index.htm"
wait_item 1004 "/|www"
open_item 1002 "Computer|Home"
wait_item 1002 "Computer|Home|back"
click_item 1004 "/|index.htm"
click_item 1002 "Computer|Home|back"
click_control 1006
park_pointer
fetched() { cmp -s "$site/index.htm" "$work/back/index.htm"; }
wait_until 30 fetched || fail "the uploaded page did not come back: $(ls "$work/back")"
wait_window_gone 'FTP Downloading Progress' 30 || fail "the transfer window is still open"
click_control 2
park_pointer
wait_window_gone '^File Transfer$' || fail "File Transfer is still open"

# 8. An empty field closes the site: Upload Site is greyed.
echo "step 8"
open_dialog "Open Site" "Open Site..."
replace_field 1001 ""
press_control 1
wait_window_gone '^Open Site$' || fail "Open Site is still open"
menu_open "$win" File
menu_highlight_item File "Web Site"
menu_press Right
[ "$(menu_item_field "File > Web Site" "Upload Site..." 5)" = 0 ] || fail "Upload Site is offered with no site open"
menu_close

if grep -q secret "$work/config/vivadov/vivadov.conf"; then fail "the password is in the settings"; fi
quit_program
grep -q "$site" "$work/config/vivadov/vivadov.conf" || fail "the site is not among the recent sites"
if grep -q secret "$work/config/vivadov/vivadov.conf"; then fail "the password is in the settings"; fi

# 9. A new run: the remembered log-in comes back from the keyring.
echo "step 9"
if [ -n "$keyring" ]; then
  start_blue_page '<p>Again</p>'
  open_dialog "Open Site" "Open Site..."
  replace_field 1001 "$site"
  press_control 1
  wait_window_gone '^Open Site$' || fail "Open Site is still open"
  printf '<html><body><p>Changed</p></body></html>\n' >"$site/sub/page.htm"
  touch -d '+10 seconds' "$site/sub/page.htm"
  # The address this site last went to comes back (the login folder of
  # step 7); the log-in is not typed.
  open_dialog "Upload Site" "Upload Site..."
  press_control 1
  # Only the changed page goes, over the server's copy.
  overwrite_answer 1265
  wait_upload_done "with the remembered log-in"
  on_server "$site/sub/page.htm" "$work/ftp/sub/page.htm" || fail "the remembered log-in did not come back"
  quit_program
else
  echo "note: no dbus-daemon or gnome-keyring-daemon: the new-run keyring case was not run"
fi

# 10. A page opened from an address with a log-in in it: the status bar
echo "step 10"
# names the address without it, and the settings never hold it.
rm -f "$work/bars.txt"
start_web_server "$work/ftp"
start_program "http://vivadov:secret@127.0.0.1:$port/www/index.htm"
win=$(find_window '^(.* — )?Vivadov$' 30) || fail "no main window for the page by address"
status_names_page() { grep -q "^status .*<http://127.0.0.1:$port/www/index.htm>" "$work/bars.txt" 2>/dev/null; }
wait_until 30 status_names_page || fail "the status bar does not name the page: $(grep '^status' "$work/bars.txt")"
if grep -q secret "$work/bars.txt"; then fail "the status bar shows the password: $(grep '^status' "$work/bars.txt")"; fi
quit_program
if grep -q secret "$work/config/vivadov/vivadov.conf"; then fail "the password is in the settings"; fi
echo "PASS"
