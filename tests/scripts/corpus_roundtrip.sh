#!/usr/bin/env bash
# Round trips a corpus of real pages (the HTML documentation of Debian doc
# packages that tools/install-deps.sh installs, and our own pages with
# framesets, forms, tables, image maps and applets) through pagetool: the
# second round trip must give the bytes of the first everywhere.
#
# Every page must show in a browser what it showed before
# (tests/scripts/browser_view.py), and a page laid out at 800 pixels before
# saving must give the same bytes. The pages are the HTML documentation of
# libxml2-doc and bash-doc, docutils-doc (XHTML with an XML declaration),
# xfig-doc and htdig-doc (old hand-written markup, framesets), httrack-doc,
# and our own.
# With CORPUS_STRICT=0 the older, weaker levels run instead: nothing lost
# on libxml2-doc, bash-doc and ours, the bytes of the second round trip on
# the others.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
py=/usr/bin/python3
if ! "$py" -c 'import html5_parser, html5lib' 2>/dev/null; then
  echo "python3-html5-parser or python3-html5lib is not installed: run tools/install-deps.sh"; exit 1
fi
need() {
  for dir in "$@"; do
    [ -d "$dir" ] || { echo "missing $dir: run tools/install-deps.sh"; exit 1; }
  done
}
doc=/usr/share/doc
ours=("$here/tests/fixtures/corpus" "$here/tests/fixtures/writer")
kept=("$doc/libxml2-doc" "$doc/bash-doc")
more=("$doc/docutils-doc" "$doc/xfig/html" "$doc/htdig-doc/html" /usr/share/httrack/html)
need "${kept[@]}" "${more[@]}"
# writer/body.html is a BODY around a FRAMESET written without the
# frameset-page mark: read back it is a frameset page, whose BODY is not
# written. examples/INDEX.html is a bare table with no HTML, HEAD or BODY
# tag, which the reader takes for plain text: a browser shows a table, so
# only the strict check reads it.
skip=(--skip writer/body.html)
strict_skip=("${skip[@]}")
skip+=(--skip examples/INDEX.html)
# The comparison must find the faults of its own table of cases first.
"$py" "$here/tests/scripts/browser_view_cases.py" || exit 1
check="$here/tests/scripts/corpus_roundtrip.py"
if [ "${CORPUS_STRICT:-1}" != 0 ]; then
  exec timeout 300 "$py" "$check" "$1" --check shown "${strict_skip[@]}" "${ours[@]}" "${kept[@]}" "${more[@]}"
fi
status=0
timeout 300 "$py" "$check" "$1" --check kept --layout 800 "${skip[@]}" "${ours[@]}" || status=1
timeout 300 "$py" "$check" "$1" --check kept "${skip[@]}" "${kept[@]}" || status=1
timeout 300 "$py" "$check" "$1" --check bytes "${more[@]}" || status=1
exit $status
