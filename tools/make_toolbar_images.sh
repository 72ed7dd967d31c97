#!/bin/sh
# Makes the toolbar button pictures in data/toolbar/, one 32 by 32 PNG per
# command named after its command id. Where the Tango icon theme (public
# domain; Debian package tango-icon-theme) has a picture for a command it
# is copied, or two of its pictures are put together; the rest are drawn
# here with ImageMagick in the Tango style: its palette, dark outlines a
# pixel wide, light fills. Every command of the type toolbars gets one.
set -eu
tango=${TANGO_DIR:-/usr/share/icons/Tango}
src=$tango/32x32
small=$tango/16x16
dst=$(dirname "$0")/../data/toolbar
mkdir -p "$dst"

# The Tango palette.
butter1='#fce94f' butter3='#c4a000'
orange1='#fcaf3e' orange2='#f57900' orange3='#ce5c00'
chameleon1='#8ae234' chameleon2='#73d216' chameleon3='#4e9a06'
sky1='#729fcf' sky2='#3465a4' sky3='#204a87'
plum1='#ad7fa8' plum2='#75507b'
scarlet1='#ef2929' scarlet2='#cc0000' scarlet3='#a40000'
alu1='#eeeeec' alu2='#d3d7cf' alu3='#babdb6' alu4='#888a85' alu5='#555753' alu6='#2e3436'
sans=DejaVu-Sans sansbold=DejaVu-Sans-Bold serif=DejaVu-Serif serifbold=DejaVu-Serif-Bold

# copy COMMAND ICON: a Tango picture as it is.
copy() { cp "$src/$2.png" "$dst/$1.png"; }

# draw COMMAND MVG...: a picture drawn on a clear 32 by 32 square.
draw() {
    out=$dst/$1.png
    shift
    convert -size 32x32 xc:none -strokewidth 1 "$@" -strip "$out"
}

# badge COMMAND BASE ICON16: a picture (a file) with a small Tango
# picture over its lower right corner.
badge() {
    convert "$2" "$small/$3.png" -gravity southeast -composite -strip "$dst/$1.png"
}

# on_bar COMMAND PICTURE: the toolbar-index picture of a bar: a grey bar
# with the bar's typical button picture standing on it.
on_bar() {
    convert -size 32x32 xc:none -fill "$alu2" -stroke "$alu4" -draw "roundrectangle 0.5,20.5 31.5,30.5 3,3" \
        -stroke "$alu1" -draw "line 2,21.5 29,21.5" \
        \( "$2" -resize 24x24 \) -gravity north -geometry +0+1 -composite -strip "$dst/$1.png"
}

# --- Pictures of the Tango set -------------------------------------------
while read -r command icon; do
    [ -n "$command" ] || continue
    copy "$command" "$icon"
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
30248 apps/preferences-desktop-font
LIST

# --- Text -----------------------------------------------------------------
page="fill white stroke $alu4 rectangle 5.5,2.5 26.5,29.5"
lines="stroke $alu3 line 9,8.5 23,8.5 line 9,12.5 23,12.5 line 9,16.5 23,16.5 line 9,20.5 23,20.5 line 9,24.5 19,24.5"
# Bold, Italic, Underline and Strikethrough: the letter each sets, dark,
# with a blue underline or a red line through it.
draw 30013 -fill "$alu6" -font "$serifbold" -pointsize 28 -gravity center -annotate +0+0 'B'
draw 30014 -fill "$alu6" -font DejaVu-Serif-Bold-Italic -pointsize 28 -gravity center -annotate +0+0 'I'
draw 30015 -fill "$alu6" -font "$serifbold" -pointsize 24 -gravity north -annotate +0-2 'U' \
    -gravity northwest -fill "$sky2" -stroke "$sky3" -draw "rectangle 5.5,26.5 26.5,29.5"
draw 30097 -fill "$alu6" -font "$serifbold" -pointsize 28 -gravity center -annotate +0+0 'S' \
    -gravity northwest -fill "$scarlet1" -stroke "$scarlet3" -draw "rectangle 2.5,15.5 29.5,18.5"
# Paragraph Format: a pilcrow on a page.
draw 30175 -draw "$page" -fill "$sky3" -stroke none -font "$serifbold" -pointsize 24 -gravity center \
    -annotate +0+1 '¶'
# Text Color: a black A over a red bar.
draw 30141 -fill "$alu6" -font "$sansbold" -pointsize 24 -gravity north -annotate +0-1 'A' \
    -gravity northwest -fill "$scarlet2" -stroke "$scarlet3" -draw "rectangle 3.5,24.5 28.5,29.5"
# Bigger and Smaller: a letter with a green arrow up, a small letter with
# a red arrow down.
draw 30011 -fill "$alu6" -font "$sans" -pointsize 26 -gravity southwest -annotate +1+0 'A' \
    -gravity northwest -fill "$chameleon2" -stroke "$chameleon3" \
    -draw "polygon 25.5,2.5 31.5,10.5 27.5,10.5 27.5,16.5 23.5,16.5 23.5,10.5 19.5,10.5"
draw 30012 -fill "$alu6" -font "$sans" -pointsize 16 -gravity southwest -annotate +3+1 'A' \
    -gravity northwest -fill "$scarlet1" -stroke "$scarlet3" \
    -draw "polygon 25.5,16.5 31.5,8.5 27.5,8.5 27.5,2.5 23.5,2.5 23.5,8.5 19.5,8.5"
# Superscript and Subscript: x with a small blue 2 above or below.
draw 30098 -fill "$alu6" -font "$serif" -pointsize 24 -gravity southwest -annotate +1+2 'x' \
    -fill "$sky2" -font "$sansbold" -pointsize 14 -gravity northeast -annotate +2+0 '2'
draw 30099 -fill "$alu6" -font "$serif" -pointsize 24 -gravity northwest -annotate +1-2 'x' \
    -fill "$sky2" -font "$sansbold" -pointsize 14 -gravity southeast -annotate +2+0 '2'

# --- Image map ---------------------------------------------------------------
image=$src/mimetypes/image-x-generic.png
region() {
    convert "$image" -fill none -stroke white -strokewidth 2 -draw "$2" \
        -stroke "$alu6" -strokewidth 1 -draw "stroke-dasharray 2 2 $2" -strip "$dst/$1.png"
}
region 30061 "circle 16,16 16,5"
region 30062 "rectangle 5.5,7.5 26.5,24.5"
region 30063 "polygon 6,8 22,4 28,18 15,27 5,20"
# Horizontal and Vertical Flip: a blue shape, its mirror image in outline
# and the dashed axis between them.
draw 30064 -fill "$sky1" -stroke "$sky3" -draw "polygon 13.5,6.5 13.5,26.5 2.5,26.5" \
    -fill "$alu1" -stroke "$alu4" -draw "polygon 18.5,6.5 18.5,26.5 29.5,26.5" \
    -stroke "$alu6" -draw "stroke-dasharray 2 2 line 16,2 16,30"
draw 30065 -fill "$sky1" -stroke "$sky3" -draw "polygon 6.5,13.5 26.5,13.5 26.5,2.5" \
    -fill "$alu1" -stroke "$alu4" -draw "polygon 6.5,18.5 26.5,18.5 26.5,29.5" \
    -stroke "$alu6" -draw "stroke-dasharray 2 2 line 2,16 30,16"
# Text on Image: a white T on the picture.
convert "$image" -fill white -stroke "$alu6" -strokewidth 1 -font "$sansbold" -pointsize 22 -gravity center \
    -annotate +0+1 'T' -strip "$dst/30268.png"

# --- Tables ----------------------------------------------------------------
# A table of three rows and three columns; the cells given are filled.
# table COMMAND FILL CELLS...: each cell "COLUMN,ROW" (0 to 2) or
# "row R", "col C"; then extra MVG after "--".
cellx() { echo $((3 + 9 * $1)); }
celly() { echo $((5 + 8 * $1)); }
table() {
    command=$1 fill=$2
    shift 2
    mvg="fill white stroke $alu5 rectangle 3.5,5.5 29.5,29.5 fill $sky1 stroke none rectangle 4,6 29,12"
    extra=
    while [ $# -gt 0 ]; do
        case $1 in
        --) shift; extra=$*; break ;;
        row) r=$2; shift 2
             mvg="$mvg fill $fill stroke none rectangle 4,$(($(celly "$r") + 1)) 29,$(($(celly "$r") + 8))" ;;
        col) c=$2; shift 2
             mvg="$mvg fill $fill stroke none rectangle $(($(cellx "$c") + 1)),6 $(($(cellx "$c") + 9)),29" ;;
        *) c=${1%,*} r=${1#*,}; shift
           mvg="$mvg fill $fill stroke none rectangle $(($(cellx "$c") + 1)),$(($(celly "$r") + 1)) $(($(cellx "$c") + 9)),$(($(celly "$r") + 8))" ;;
        esac
    done
    mvg="$mvg fill none stroke $alu4 line 12.5,6 12.5,29 line 21.5,6 21.5,29 line 4,13.5 29,13.5 line 4,21.5 29,21.5"
    mvg="$mvg fill none stroke $alu5 rectangle 3.5,5.5 29.5,29.5 $extra"
    draw "$command" -draw "$mvg"
}
plus="fill $chameleon2 stroke $chameleon3 polygon 23.5,0.5 27.5,0.5 27.5,4.5 31.5,4.5 31.5,8.5 27.5,8.5 27.5,12.5 23.5,12.5 23.5,8.5 19.5,8.5 19.5,4.5 23.5,4.5"
minus="fill $scarlet1 stroke $scarlet3 rectangle 19.5,2.5 31.5,7.5"
table 30094 "$sky1"
table 30048 "$chameleon1" row 2 -- "$plus"
table 30252 "$chameleon1" row 1 -- "$plus"
table 30049 "$chameleon1" col 2 -- "$plus"
table 30253 "$chameleon1" col 0 -- "$plus"
table 30051 "$scarlet1" row 1 -- "$minus"
table 30052 "$scarlet1" col 1 -- "$minus"
# Merge Cells: two cells made one, arrows pointing together.
draw 30315 -draw "fill white stroke $alu5 rectangle 3.5,5.5 29.5,29.5 fill $sky1 stroke none rectangle 4,6 29,12
    fill $butter1 stroke none rectangle 4,14 29,21
    fill none stroke $alu4 line 12.5,6 12.5,13 line 21.5,6 21.5,13 line 12.5,22 12.5,29 line 21.5,22 21.5,29
    line 4,13.5 29,13.5 line 4,21.5 29,21.5 fill none stroke $alu5 rectangle 3.5,5.5 29.5,29.5
    fill $alu6 stroke none polygon 6,15 11,17.5 6,20 polygon 27,15 22,17.5 27,20"
# Split into Column and Split into Row: one cell cut by an orange line.
draw 30355 -draw "fill white stroke $alu5 rectangle 3.5,3.5 28.5,28.5 fill $butter1 stroke none rectangle 4,4 28,28
    fill none stroke $orange2 stroke-width 2 stroke-dasharray 3 2 line 16,4 16,28"
draw 30356 -draw "fill white stroke $alu5 rectangle 3.5,3.5 28.5,28.5 fill $butter1 stroke none rectangle 4,4 28,28
    fill none stroke $orange2 stroke-width 2 stroke-dasharray 3 2 line 4,16 28,16"

# --- Form fields -------------------------------------------------------------
field="fill white stroke $alu4"
# Edit Box: a one-line field with a text cursor.
draw 10001 -draw "$field roundrectangle 1.5,9.5 30.5,22.5 2,2 stroke $alu3 line 5,16 14,16
    stroke $alu6 line 17.5,12 17.5,20 line 15.5,12 19.5,12 line 15.5,20 19.5,20"
# Text Area: lines of text in a field with a scroll bar.
draw 30186 -draw "$field rectangle 1.5,3.5 30.5,28.5 stroke $alu3 line 4,8.5 22,8.5 line 4,12.5 22,12.5
    line 4,16.5 22,16.5 line 4,20.5 18,20.5 fill $alu2 stroke $alu4 rectangle 24.5,3.5 30.5,28.5
    fill $alu3 rectangle 25.5,8.5 29.5,16.5"
# List Box: rows, one chosen, and a scroll bar.
draw 10002 -draw "$field rectangle 1.5,3.5 30.5,28.5 fill $sky2 stroke none rectangle 2,11 24,17
    stroke $alu3 line 4,7.5 20,7.5 stroke white line 4,14.5 20,14.5 stroke $alu3 line 4,21.5 20,21.5
    line 4,25.5 16,25.5 fill $alu2 stroke $alu4 rectangle 24.5,3.5 30.5,28.5 fill $alu3 rectangle 25.5,4.5 29.5,12.5"
# Horizontal Line: a raised rule between lines of text.
draw 30185 -draw "$page stroke $alu3 line 9,7.5 23,7.5 line 9,10.5 23,10.5
    fill $alu4 stroke $alu5 rectangle 7.5,15.5 24.5,17.5 stroke $alu3 line 9,22.5 23,22.5 line 9,25.5 19,25.5"
# Text Marquee: text in a band, moving left.
draw 30105 -draw "fill $butter1 stroke $butter3 rectangle 0.5,8.5 31.5,23.5" \
    -fill "$alu6" -font "$sansbold" -pointsize 11 -gravity center -annotate +3+0 'abc' \
    -gravity northwest -draw "fill $orange2 stroke $orange3 polygon 1.5,16 7.5,11 7.5,21"
# Radio Button and Check Box: the chosen control with a label line.
draw 10000 -draw "fill white stroke $alu4 circle 9,16 9,8.5 fill $alu6 stroke none circle 9,16 9,12.5
    stroke $alu4 line 19,16.5 30,16.5"
draw 10003 -draw "fill white stroke $alu4 rectangle 2.5,8.5 16.5,22.5 fill none stroke $chameleon3 stroke-width 3
    polyline 5,15 9,19.5 16,9 stroke $alu4 stroke-width 1 line 20,16.5 30,16.5"
# Buttons: a plain one, one with a green check (Submit) and one with a red
# cross (Reset).
button="fill $alu1 stroke $alu4 roundrectangle 1.5,8.5 30.5,23.5 4,4 stroke white line 4,10.5 28,10.5"
draw 30107 -draw "$button stroke $alu5 line 10,16.5 22,16.5"
draw 30066 -draw "$button fill none stroke $chameleon3 stroke-width 3 polyline 9,16 14,21 23,11"
draw 30067 -draw "$button fill none stroke $scarlet2 stroke-width 3 line 11,11 21,21 line 21,11 11,21"
# Anchor: a ship's anchor in blue.
draw 30118 -draw "fill none stroke $sky3 stroke-width 2 circle 16,5.5 16,2.5 line 16,8.5 16,28 line 10,11 22,11
    arc 5,14 27,30 0,180 polyline 4,20 6,15 9,19 polyline 28,20 26,15 23,19"

# --- Properties --------------------------------------------------------------
# The thing whose properties they are, with Tango's properties picture.
badge 30045 "$src/mimetypes/x-office-document.png" actions/document-properties
badge 30043 "$dst/30094.png" actions/document-properties
table 30050 "$butter1" 1,1
badge 30050 "$dst/30050.png" actions/document-properties
draw 30047 -draw "fill $alu1 stroke $alu5 rectangle 1.5,3.5 30.5,28.5 fill $sky1 stroke none rectangle 2,4 30,8
    fill white stroke $alu4 rectangle 3.5,10.5 12.5,26.5 rectangle 14.5,10.5 28.5,26.5"
badge 30047 "$dst/30047.png" actions/document-properties
badge 30068 "$src/categories/applications-other.png" actions/document-properties

# --- Components --------------------------------------------------------------
clockface="fill white stroke $alu5 circle 16,16 16,3.5 fill none stroke $alu3 circle 16,16 16,5.5
    stroke $alu6 stroke-width 2 line 16,16 16,8 line 16,16 22,19 fill $scarlet2 stroke none circle 16,16 16,14.5"
draw 30236 -draw "$clockface"
# Status Bar Clock: a window whose status bar holds a small clock.
draw 30276 -draw "fill $alu1 stroke $alu5 rectangle 0.5,2.5 31.5,29.5 fill white stroke $alu3 rectangle 2.5,4.5 29.5,19.5
    fill $alu2 stroke $alu4 rectangle 1.5,21.5 30.5,28.5 fill white stroke $alu5 circle 25,25 25,21.5
    stroke $alu6 line 25,25 25,22.5 line 25,25 27,25"
# Animation: three frames of a film strip, the ball moving.
draw 30238 -draw "fill $alu6 stroke none rectangle 1,5 31,27 fill white rectangle 3,9 10,23 rectangle 12,9 20,23
    rectangle 22,9 29,23 fill $alu2 rectangle 3,6 5,7 rectangle 8,6 10,7 rectangle 13,6 15,7 rectangle 18,6 20,7
    rectangle 23,6 25,7 rectangle 28,6 30,7 rectangle 3,25 5,26 rectangle 8,25 10,26 rectangle 13,25 15,26
    rectangle 18,25 20,26 rectangle 23,25 25,26 rectangle 28,25 30,26
    fill $orange2 circle 6,20 6,18 circle 16,16 16,14 circle 26,12 26,10"
badge 30307 "$src/mimetypes/audio-x-generic.png" actions/media-playback-start
# Databases: a blue drum, with a page (text) or a server beside it.
drum="fill $sky1 stroke $sky3 path 'M 4.5,7 L 4.5,25 A 10,4 0 0 0 24.5,25 L 24.5,7'
    fill $sky1 stroke $sky3 ellipse 14.5,7 10,3.5 0,360 fill none stroke $sky2 arc 4.5,9.5 24.5,17 0,180
    arc 4.5,15.5 24.5,23 0,180"
draw 30310 -draw "$drum"
badge 30310 "$dst/30310.png" mimetypes/text-x-generic
draw 30311 -draw "$drum"
badge 30311 "$dst/30311.png" places/network-server
badge 30267 "$src/mimetypes/x-office-document.png" apps/office-calendar
# Nervous Text: letters jumping up and down.
draw 30233 -fill "$sky2" -font "$sansbold" -pointsize 14 -gravity northwest -annotate +0+12 'a' \
    -fill "$scarlet2" -annotate +8+4 'b' -fill "$chameleon3" -annotate +16+14 'c' -fill "$orange3" -annotate +24+6 'd'
# Scroller Text: lines moving up in a box.
draw 30239 -draw "fill white stroke $alu4 rectangle 1.5,3.5 22.5,28.5 stroke $alu5 line 4,9.5 20,9.5
    line 4,14.5 20,14.5 line 4,19.5 16,19.5 stroke $alu3 line 4,24.5 20,24.5
    fill $sky2 stroke $sky3 polygon 27,4 31.5,11 28.5,11 28.5,27 25.5,27 25.5,11 22.5,11"
# Swirl Text: letters turning round a centre.
draw 30235 -draw "fill none stroke $plum1 stroke-width 2 arc 4,4 28,28 200,520" \
    -fill "$plum2" -font "$sansbold" -pointsize 11 -gravity center -annotate 0x0+0+0 'S' \
    -annotate 60x60+8-7 'w' -annotate 150x150+8+7 'i' -annotate 230x230-8+7 'r' -annotate 310x310-8-6 'l'
# Word Wheel: a wheel with letters on its spokes.
draw 30306 -draw "fill $butter1 stroke $butter3 circle 16,16 16,1.5 fill none stroke $butter3 line 16,2 16,30
    line 2,16 30,16 fill white stroke $alu5 circle 16,16 16,12" \
    -fill "$alu6" -font "$sansbold" -pointsize 9 -gravity center -annotate +0+0 'W' \
    -annotate +0-10 'a' -annotate +10+0 'b' -annotate +0+10 'c' -annotate -10+0 'd'

# --- Lists -------------------------------------------------------------------
listlines="stroke $alu5 line 12,7.5 29,7.5 line 12,16.5 29,16.5 line 12,25.5 25,25.5"
draw 30028 -draw "$listlines fill $sky2 stroke $sky3 rectangle 3.5,5.5 7.5,9.5 rectangle 3.5,14.5 7.5,18.5
    rectangle 3.5,23.5 7.5,27.5"
draw 30019 -draw "$listlines" -fill "$sky3" -font "$sansbold" -pointsize 9 -gravity northwest \
    -annotate +1+2 '1.' -annotate +1+11 '2.' -annotate +1+20 '3.'
draw 30022 -draw "$listlines" -fill "$sky3" -font "$serifbold" -pointsize 8 -gravity northwest \
    -annotate +0+2 'I' -annotate +0+11 'II' -annotate +0+20 'III'

# Dhtml: a web page that moves.
badge 30353 "$src/mimetypes/text-html.png" actions/media-playback-start

# --- Toolbar Index: each bar's typical picture on a bar ----------------------
# The Html Tree and Inventory panels: a tree of boxes and a list of files.
draw 30419 -draw "fill $sky1 stroke $sky3 rectangle 2.5,2.5 10.5,8.5 stroke $alu4 fill none
    polyline 6.5,9 6.5,26.5 13,26.5 line 6.5,15.5 13,15.5 fill $butter1 stroke $butter3 rectangle 13.5,12.5 21.5,18.5
    rectangle 13.5,23.5 21.5,29.5 fill none stroke $alu4 polyline 17.5,19 17.5,21 line 22,15.5 28,15.5
    fill $chameleon1 stroke $chameleon3 rectangle 24.5,12.5 30.5,18.5"
draw 30420 -draw "fill white stroke $alu4 rectangle 1.5,1.5 30.5,30.5 fill $sky1 stroke $sky3 rectangle 4.5,5.5 8.5,9.5
    fill $butter1 stroke $butter3 rectangle 4.5,13.5 8.5,17.5 fill $chameleon1 stroke $chameleon3 rectangle 4.5,21.5 8.5,25.5
    stroke $alu5 line 11,7.5 27,7.5 line 11,15.5 24,15.5 line 11,23.5 26,23.5"
on_bar 30404 "$src/actions/document-new.png"
on_bar 30406 "$dst/30013.png"
on_bar 30407 "$src/actions/format-justify-left.png"
on_bar 30411 "$src/actions/document-properties.png"
on_bar 30409 "$dst/10003.png"
on_bar 30405 "$dst/30094.png"
on_bar 30410 "$dst/30061.png"
on_bar 30412 "$src/apps/system-installer.png"
on_bar 30418 "$src/apps/internet-web-browser.png"
on_bar 30408 "$dst/30236.png"
