#!/usr/bin/env bash
# A page whose two blocks Page Load Effect flies in from the left, as the
# editor writes it (the core test ScriptCommands.TwoBlocksFlyInWithTheirOwnIds
# makes it), runs its RudPageLoad script in headless Chromium: when the
# virtual time is up both blocks are visible at their own place.
set -u
build=$(cd "$1" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
if ! command -v chromium >/dev/null; then
  echo "skipped: chromium is not installed (tools/install-deps.sh installs it)"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
VIVADOV_PAGE_LOAD_PAGE="$work/page.htm" "$build/tests/core_tests" \
  --gtest_filter='ScriptCommands.TwoBlocksFlyInWithTheirOwnIds' >"$work/test.log" 2>&1 ||
  { cat "$work/test.log"; fail "the page was not made"; }
[ -s "$work/page.htm" ] || fail "no page written"
grep -qi 'function RudPageLoad()' "$work/page.htm" || fail "the page has no RudPageLoad script: $(cat "$work/page.htm")"
dom=$(timeout 60 chromium --headless --no-sandbox --disable-gpu --virtual-time-budget=5000 \
  --dump-dom "file://$work/page.htm" 2>/dev/null | tr -d '\r\n')
[ -n "$dom" ] || fail "Chromium read nothing"
for id in RudPageLoadFlyinLTR0 RudPageLoadFlyinLTR1; do
  style=$(printf '%s' "$dom" | grep -o "id=\"$id\" style=\"[^\"]*\"")
  [ -n "$style" ] || fail "Chromium has no element $id: $dom"
  echo "$style"
  case "$style" in
  *'visibility: visible'*) ;;
  *) fail "$id is not visible" ;;
  esac
  case "$style" in
  *'left: 0px'*'top: 0px'*) ;;
  *) fail "$id is not at its own place" ;;
  esac
done
echo "ok"
