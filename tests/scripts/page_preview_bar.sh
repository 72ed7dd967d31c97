#!/usr/bin/env bash
# The Preview bar in the running editor. Its first button shows the page
# in a preview page rendered by the web engine (a script in the page paints
# a green block at load, which the editing view never runs); a program
# button starts the program of the program list with the preview copy of
# the page as its argument; with the preview open, text typed in the
# page's source view (Ctrl+E) shows in the preview after the pause.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"

# A program that records its arguments, first on PATH and in the list.
mkdir -p "$work/bin"
printf '#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a"; done >"%s/args.txt"\n' "$work" >"$work/bin/recorder"
chmod 755 "$work/bin/recorder"
export PATH="$work/bin:$PATH"
printf '[Preview Bar]\nRecorder=%s\n' "$work/bin/recorder" >"$work/config/vivadov/KQConFig.log"
# WebKit under the test's X server: no compositing, no sandbox.
export WEBKIT_DISABLE_COMPOSITING_MODE=1 WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS=1
export VIVADOV_BAR_RECTS=$work/bars.txt

start_blue_page '<p>café 日本語</p><div id="box"></div><script>var b = document.getElementById("box"); b.style.width = "300px"; b.style.height = "200px"; b.style.background = "#22CC44";</script>'
green=$(colour_share "$work/shot.png" '#22CC44')
awk -v s="$green" 'BEGIN { exit !(s < 0.001) }' || fail "the editing view ran the page's script ($green)"

# click_at X Y: a left click at that screen point.
click_at() {
  xdotool mousemove "$1" "$2"
  sleep 0.2
  xdotool click 1
}
# The Preview bar is hidden at first; the Toolbar Index bar shows it.
for _ in $(seq 1 50); do [ -n "$(bar_button 30418)" ] && break; sleep 0.1; done
read -r ix iy <<<"$(bar_button 30418)"
[ -n "$ix" ] || fail "the Toolbar Index bar has no Preview button"
click_at "$ix" "$iy"
for _ in $(seq 1 50); do [ -n "$(bar_button 10050)" ] && break; sleep 0.1; done
read -r px py <<<"$(bar_button 30221)"
read -r rx ry <<<"$(bar_button 10050)"
[ -n "$px" ] && [ -n "$rx" ] || fail "the Preview bar reported no buttons"
echo "Preview button at $px,$py; program button at $rx,$ry"

# A change makes the preview a copy of the page, not the page's file.
press "$win" x
sleep 0.5

# --- The first button: the page rendered by the web engine.
click_at "$px" "$py"
share=$(wait_colour "$win" '#22CC44' 0.05) || fail "the preview does not show the page's script block ($share)"
echo "preview shows the script's block: $share"
# The preview page is named as one in the window's title.
title=$(xdotool getwindowname "$win")
echo "title: $title"
grep -q '^page.htm (Preview) — Vivadov$' <<<"$title" || fail "the preview page is not named a preview: $title"

# --- A program button: the program gets the preview copy.
click_at "$rx" "$ry"
for _ in $(seq 1 50); do [ -s "$work/args.txt" ] && break; sleep 0.1; done
[ -s "$work/args.txt" ] || fail "the program was not started"
args=$(cat "$work/args.txt")
echo "program arguments: $args"
[ "$(wc -l <"$work/args.txt")" -eq 1 ] || fail "not one argument: $args"
case "$args" in */Vivadov[0-9]*.htm) ;; *) fail "the argument is not the preview copy: $args" ;; esac
[ -f "$args" ] || fail "the preview copy does not exist"
grep -qi '22CC44' "$args" || fail "the preview copy lacks the page's script: $(cat "$args")"
grep -q 'x' "$args" || fail "the preview copy lacks the change"

# --- Live preview: the source page's tab, Ctrl+E, typing; then the
# preview's tab shows what was typed.
read -r ax ay aw ah <<<"$(bar_report pages)"
echo "pages area: ${aw}x$ah at $ax,$ay"
click_at $((ax + 30)) $((ay + 12))
sleep 0.8
press "$win" ctrl+e
sleep 1
xdotool key --clearmodifiers ctrl+End
bind_characters "é" || fail "no free key for é"
LC_ALL=C.UTF-8 xdotool type --delay 60 '<table bgcolor=#CC2288 width=300 height=150><tr><td>é</td></tr></table>'
sleep 1.5
shot "$win" "$work/source.png"
# The preview's tab is the second one.
click_at $((ax + 30 + 120)) $((ay + 12))
share=$(wait_colour "$win" "#CC2288" 0.01) || fail "the typed table does not show in the preview ($share)"
echo "preview shows the typed table: $share"
echo "ok"
exit 0
