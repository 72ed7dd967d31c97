#!/usr/bin/env bash
# Opening a web address: the page is fetched from a test server on
# 127.0.0.1 into the run's folder and shown in a page frame; an address
# nobody answers gives a message and opens nothing.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
mkdir -p "$work/site/docs"
cp "$src/tests/fixtures/shell/orange_page.htm" "$work/site/docs/orange.htm"

start_web_server "$work/site"

# 1. The fetched page shows, and its copy lies in the run's folder.
start_program "http://127.0.0.1:$port/docs/orange.htm"
win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
share=$(wait_colour "$win" '#CC6633' 0.15) || fail "the fetched page does not show ($share)"
ls "$work"/cache/vivadov/run-*/RUD*orange.htm >/dev/null 2>&1 || fail "no fetched copy in the run's folder"
grep -q "GET /docs/orange.htm" "$work/server.log" || fail "the server saw no request"
kill -9 $pid
wait $pid 2>/dev/null
pid=

# 2. Nobody listens on port 1: a message, then the program ends, having
# opened and fetched nothing.
rm -rf "$work/cache" "$work/state"
start_program "http://127.0.0.1:1/page.htm"
dlg=$(find_dialog 40) || fail "no message about the unreachable address"
press "$dlg" Return
for _ in $(seq 1 50); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the program stayed with nothing to show"
wait $pid 2>/dev/null
pid=
ls "$work"/cache/vivadov/run-*/RUD* >/dev/null 2>&1 && fail "a file was fetched"
echo "ok"
exit 0
