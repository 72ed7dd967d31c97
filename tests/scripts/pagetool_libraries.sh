#!/usr/bin/env bash
# pagetool starts without the toolkit: it loads none of the toolkit's
# libraries, and its render command reaches the painting program beside it.
set -eu
tool="$1/bin/pagetool"
toolkit=$(ldd "$tool" | grep -E "libwx_|libgtk|libgdk" || true)
if [ -n "$toolkit" ]; then
  echo "pagetool loads the toolkit:"
  echo "$toolkit"
  exit 1
fi
# With too few arguments render answers with its usage (no display needed).
code=0
err=$("$tool" render only-one 2>&1 >/dev/null) || code=$?
if [ "$code" != 2 ] || ! grep -q "usage: pagetool render \[--select-img N\] IN WIDTH OUT.png" <<<"$err"; then
  echo "render did not reach pagetool-render (exit $code): $err"
  exit 1
fi
echo "pagetool libraries ok"
