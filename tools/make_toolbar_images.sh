#!/bin/sh
# Copies the toolbar button pictures into data/toolbar/, one PNG per
# command named after its command id. The pictures come from the Tango
# icon theme (public domain; Debian package tango-icon-theme). Commands
# without a picture here get a glyph the program draws itself.
set -eu
src=${TANGO_DIR:-/usr/share/icons/Tango/32x32}
dst=$(dirname "$0")/../data/toolbar
mkdir -p "$dst"
while read -r command icon; do
    [ -n "$command" ] || continue
    cp "$src/$icon.png" "$dst/$command.png"
done <<'LIST'
57600 actions/document-new
57601 actions/document-open
57603 actions/document-save
57635 actions/edit-cut
57634 actions/edit-copy
57637 actions/edit-paste
57643 actions/edit-undo
57644 actions/edit-redo
30111 actions/edit-find
30114 actions/edit-find-replace
30133 apps/accessories-text-editor
30221 apps/internet-web-browser
57664 apps/help-browser
30013 actions/format-text-bold
30014 actions/format-text-italic
30015 actions/format-text-underline
30097 actions/format-text-strikethrough
30016 actions/format-justify-left
30017 actions/format-justify-center
30018 actions/format-justify-right
30171 actions/format-indent-less
30170 actions/format-indent-more
30042 actions/document-properties
30075 categories/preferences-system
30241 apps/system-installer
30009 mimetypes/image-x-generic
30060 places/network-server
30266 apps/office-calendar
30247 apps/accessories-character-map
30046 mimetypes/text-html
LIST
