#!/usr/bin/env bash
# One file to and from an FTP server on 127.0.0.1 in the running editor:
# File > File Transfers > Upload a File puts the open page and its picture
# on the server and lists the missing picture in the Error Report;
# Download a File opens the fetched page as an untitled page that never
# becomes a recent file; an ftp:// page handed on the command line opens
# through Connecting To FTP Site and the transfer dialog. The page's FTP
# browser opens from the same menu.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt VIVADOV_DIALOG_LOG=$work/dialogs.log
conf=$work/config/vivadov/vivadov.conf

mkdir -p "$work/ftp/pub"
start_ftp_server "$work/ftp"
cp "$src/tests/fixtures/pictures/corner.gif" "$work/pic.gif"
start_blue_page '<p>Hello</p><img src="pic.gif"><img src="missing.gif">'

# shown_names: the names of the program's visible windows, for messages.
shown_names() {
  xdotool search --all --onlyvisible --pid "$pid" --name '.' getwindowname %@ 2>/dev/null | tr '\n' '|'
}

# type_into ID TEXT: replaces the text of the open dialog's field.
type_into() {
  click_control "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$2"
}

# 1. Upload a File: the page and pic.gif go to /pub; missing.gif is listed.
rm -f "$work/dialog.txt"
submenu_choose "$win" File "File Transfers" "Upload a File..."
find_window '^Upload file$' 10 >/dev/null || fail "no Upload file dialog"
wait_until 10 dialog_control_shown 1002 || fail "the dialog reports no remote field"
type_into 1002 "ftp://127.0.0.1:$ftp_port/pub/"
type_into 1004 vivadov
type_into 1003 secret
click_control 1005 # Upload all embedded images
park_pointer
# The Error Report reports its controls afresh.
read -r okx oky <<<"$(dialog_control 1)"
rm -f "$work/dialog.txt"
click_at "$okx" "$oky"
find_window '^Error Report$' 30 >/dev/null || fail "no Error Report for the missing picture"
[ -f "$work/ftp/pub/page.htm" ] || fail "the page is not on the server: $(ls -R "$work/ftp")"
cmp -s "$work/pic.gif" "$work/ftp/pub/pic.gif" || fail "the picture is not on the server: $(ls -R "$work/ftp")"
[ ! -e "$work/ftp/pub/missing.gif" ] || fail "a missing picture was sent"
wait_until 10 dialog_control_shown 1 || fail "the Error Report reports no OK button"
click_control 1
park_pointer
wait_window_gone '^Error Report$' || fail "the Error Report is still open"
wait_window_gone '^Upload file$' || fail "Upload file is still open"

# 2. Download a File with no local name: the fetched page opens untitled.
rm -f "$work/dialog.txt"
submenu_choose "$win" File "File Transfers" "Download a File..."
find_window '^Download file$' 10 >/dev/null || fail "no Download file dialog"
wait_until 10 dialog_control_shown 1001 || fail "the dialog reports no remote field"
type_into 1001 "ftp://127.0.0.1:$ftp_port/pub/page.htm"
park_pointer
click_control 1
wait_window_gone '^Download file$' 30 || fail "Download file is still open"
untitled_shown() { shown_names | grep -qi 'untitle\.htm'; }
wait_until 30 untitled_shown || fail "the fetched page does not open as an untitled page: $(shown_names)"

# 2b. The page's FTP browser opens from File > File Transfers and closes
# with Escape.
rm -f "$work/dialog.txt"
submenu_choose "$win" File "File Transfers" "Browse an FTP Site..."
browser=$(find_window '^FTP brower$' 10) || fail "no FTP browser: $(shown_names)"
wait_until 10 dialog_control_shown 1000 || fail "the FTP browser reports no address field"
press "$browser" Escape
wait_window_gone '^FTP brower$' 10 || fail "the FTP browser stays open"

# 3. An ftp:// page handed on the command line opens through the
# connecting and transfer dialogs (each shows, however briefly).
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>Remote</p></body></html>\n' >"$work/ftp/pub/remote.htm"
"$build/bin/vivadov" "ftp://127.0.0.1:$ftp_port/pub/remote.htm" >>"$work/out-second.log" 2>&1
remote_shown() { shown_names | grep -qi 'remote\.htm'; }
wait_until 40 remote_shown || fail "the ftp:// page does not open: $(shown_names)"
# The dialogs write their titles to the log as they show, however briefly.
grep -qx 'Connecting To FTP Site' "$work/dialogs.log" ||
  fail "no Connecting To FTP Site window was shown: $(tr '\n' '|' <"$work/dialogs.log")"
grep -qx 'FTP Downloading Progress' "$work/dialogs.log" ||
  fail "no transfer window was shown: $(tr '\n' '|' <"$work/dialogs.log")"

# The fetched copy is no recent file; the page opened at start is.
kill -TERM $pid
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_until 30 program_ended || fail "vivadov did not end after SIGTERM"
pid=
grep -q "$work/page.htm" "$conf" || fail "the opened page is not a recent file"
recent=$(grep -iE '^file[0-9]+=' "$conf")
echo "recent files: $recent"
[ "$(grep -c 'page\.htm' <<<"$recent")" -eq 1 ] || fail "the fetched copy became a recent file"
if grep -q secret "$conf"; then fail "the password is in the settings"; fi
echo "PASS"
