#!/usr/bin/env bash
# File > Open takes web addresses: an address typed into the open dialog's
# address field is fetched from a test server on 127.0.0.1 and opens as a
# page; an address nobody answers says so and opens nothing.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
mkdir -p "$work/site/docs"
cp "$src/tests/fixtures/shell/orange_page.htm" "$work/site/docs/orange.htm"

start_web_server "$work/site"

start_program
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
park_pointer

# open_address ADDRESS: File > Open, the address typed over the address
# field's text (the field takes the focus when the dialog does), then Enter.
open_address() {
  press "$win" ctrl+o
  # The chooser (the search also names the main window at times).
  dlg=
  for _ in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Vivadov Open$' 2>/dev/null); do
      [ "$w" != "$win" ] && dlg=$w
    done
    [ -n "$dlg" ] && break
    sleep 0.1
  done
  [ -n "$dlg" ] || fail "no open dialog"
  sleep 0.5
  press "$dlg" ctrl+a
  xdotool type --delay 15 "$1"
  xdotool key Return
}

# 1. The page is fetched and shown.
open_address "http://127.0.0.1:$port/docs/orange.htm"
share=$(wait_colour "$win" '#CC6633' 0.15) || fail "the fetched page does not show ($share)"
grep -q "GET /docs/orange.htm" "$work/server.log" || fail "the server saw no request"

# 2. Nobody listens on port 1: "Connection failed!", then the dialog is
# gone and no page was added.
open_address "http://127.0.0.1:1/page.htm"
# The message box carries the program's name, as the main window does (the
# "Remote accessing" window shows meanwhile, the chooser out of sight).
msg=
for _ in $(seq 1 100); do
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^(.* — )?Vivadov$' 2>/dev/null); do
    [ "$w" != "$win" ] && { msg=$w; break; }
  done
  [ -n "$msg" ] && break
  sleep 0.2
done
[ -n "$msg" ] || fail "no message about the unreachable address"
sleep 0.3
press "$msg" Return
gone=
for _ in $(seq 1 50); do
  [ "$(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -cvx "$win")" = 0 ] && { gone=1; break; }
  sleep 0.1
done
[ -n "$gone" ] || fail "the open dialog or the message stayed"
ls "$work"/cache/vivadov/run-*/RUD*page.htm >/dev/null 2>&1 && fail "a file was fetched"
echo "ok"
exit 0
