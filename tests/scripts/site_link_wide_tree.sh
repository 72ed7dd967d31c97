#!/usr/bin/env bash
# The Site Link Structure window in the running editor: Load Tree reads a
# tree file of 20,000 siblings without keeping the window busy, and its
# items show.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/link_structure.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
export HOME=$work

start_blue_page '<p>Site links</p>'
open_link_structure
wait_until 10 dialog_control_shown 1367 || fail "the window reports no Load Tree button"
read -r loadx loady <<<"$(dialog_control 1367)"

echo "step 1: a tree file of 20,000 siblings loads at once"
python3 - "$work/wide.tre" <<'PY'
import struct, sys
def text(s):
    b = s.encode()
    return bytes([len(b)]) + b
out = struct.pack("<i", 1) + text("index.htm") + struct.pack("<ii", 0, 20000)
for i in range(20000):
    out += text("p%d.htm" % ((i * 7919) % 20000)) + struct.pack("<ii", 1, 0)
open(sys.argv[1], "wb").write(out)
PY
click_at "$loadx" "$loady"
chooser=$(wait_other_window 20 "$win" "$links") || fail "no open dialog"
file_path "$chooser" "$work/wide.tre" open
wait_window_gone '^Open$' 10 || fail "the open dialog stays"
wait_until 30 dialog_control_shown "tree:1001:index.htm" || fail "the wide tree does not show"
open_item 1001 "index.htm"
wait_until 30 dialog_control_shown "tree:1001:index.htm|p0.htm" || fail "the wide tree's items do not show"
shot "$links" "$work/wide.png"
kill -0 "$pid" 2>/dev/null || fail "the program ended"
[ -n "${VIVADOV_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$VIVADOV_KEEP_SHOTS"/
echo PASS
