#!/usr/bin/env bash
# Round trips a corpus of real pages (the HTML documentation of Debian doc
# packages that tools/install-deps.sh installs, and our own pages with
# framesets, forms, tables, image maps and applets): the second round trip
# must give the bytes of the first, and no text, element, attribute,
# comment or script of a page may be missing (compared with lxml's parser).
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
py=/usr/bin/python3
if ! "$py" -c 'import lxml.html' 2>/dev/null; then
  echo "python3-lxml is not installed: run tools/install-deps.sh"; exit 1
fi
corpus=("$here/tests/fixtures/corpus" "$here/tests/fixtures/writer")
for doc in /usr/share/doc/libxml2-doc /usr/share/doc/bash-doc; do
  if [ -d "$doc" ]; then corpus+=("$doc"); else echo "missing $doc: run tools/install-deps.sh"; exit 1; fi
done
# examples/INDEX.html is a bare table with no HTML, HEAD or BODY tag: the
# reader takes such a file for plain text, as it is meant to. writer/body.html
# is a BODY around a FRAMESET written without the frameset-page mark: read
# back it is a frameset page, whose BODY is not written.
exec timeout 300 "$py" "$here/tests/scripts/corpus_roundtrip.py" "$1" --skip examples/INDEX.html \
  --skip writer/body.html "${corpus[@]}"
