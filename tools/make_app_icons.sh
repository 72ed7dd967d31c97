#!/bin/sh
# Makes the program's icons for the hicolor theme in resources/icons/:
# the Tango icon set's HTML document (public domain; Debian package
# tango-icon-theme) with the Tango text editor's pencil over its lower
# right corner, at the sizes Tango draws, and the document alone as the
# scalable picture.
set -eu
src=${TANGO_DIR:-/usr/share/icons/Tango}
dst=$(dirname "$0")/../resources/icons/hicolor
for size in 16 22 24 32; do
    mkdir -p "$dst/${size}x$size/apps"
    pencil=$((size * 5 / 8))
    convert "$src/${size}x$size/mimetypes/text-html.png" \
        \( "$src/${size}x$size/apps/accessories-text-editor.png" -resize "${pencil}x$pencil" \) \
        -gravity southeast -composite -strip "$dst/${size}x$size/apps/vivadov.png"
done
mkdir -p "$dst/scalable/apps"
cp "$src/scalable/mimetypes/text-html.svg" "$dst/scalable/apps/vivadov.svg"
