#!/bin/sh
# Makes the program's own small clip-art set (pictures drawn with
# ImageMagick) in the folder given, one sub-folder per category. The entry
# files that name these pictures are in data/ClipArt Etc.
set -eu
out=$1
mkdir -p "$out/Shapes" "$out/Arrows" "$out/Signs"
draw() { # FILE DRAW-COMMANDS...
    file=$1
    shift
    convert -size 80x80 xc:white -stroke black -strokewidth 2 "$@" -strip "$file"
}
draw "$out/Shapes/red circle.png" -fill red -draw "circle 40,40 40,8"
draw "$out/Shapes/blue square.gif" -fill blue -draw "rectangle 10,10 70,70"
draw "$out/Shapes/green triangle.png" -fill green -draw "polygon 40,6 74,72 6,72"
draw "$out/Shapes/orange diamond.jpg" -fill orange -draw "polygon 40,4 76,40 40,76 4,40"
draw "$out/Arrows/right arrow.png" -fill navy -draw "polygon 6,30 46,30 46,12 76,40 46,68 46,50 6,50"
draw "$out/Arrows/left arrow.png" -fill navy -draw "polygon 74,30 34,30 34,12 4,40 34,68 34,50 74,50"
draw "$out/Arrows/up arrow.png" -fill teal -draw "polygon 30,74 30,34 12,34 40,4 68,34 50,34 50,74"
draw "$out/Signs/stop sign.png" -fill red -draw "polygon 26,4 54,4 76,26 76,54 54,76 26,76 4,54 4,26"
draw "$out/Signs/yield sign.png" -fill yellow -draw "polygon 4,8 76,8 40,74"
draw "$out/Signs/no entry.png" -fill red -draw "circle 40,40 40,4" -fill white -draw "rectangle 14,34 66,46"
