#!/usr/bin/env bash
# Opening a page while the current one holds a selection (its picture
# clicked, a word found with Find): the new page opens with nothing
# selected and the keyboard in it, so the next key types into the new
# page; nothing of the Html tree takes the keyboard on its own.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
convert -size 60x60 xc:'#FF00FF' "$work/logo.gif"
printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p><img src="logo.gif" width="60" height="60"> One word</p></body></html>\n' \
  >"$work/page.htm"
for name in two three; do
  printf '<html><body bgcolor="#3366CC" text="#FFFFFF"><p>%s</p></body></html>\n' "$name" >"$work/$name.htm"
done
open_blue_page

title() { xdotool getwindowname "$win"; }
title_is() { [ "$(title)" = "$1" ]; }
look_changed() { shot "$win" "$work/now.png"; [ "$(compare -metric AE "$1" "$work/now.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]; }

# open_with_ctrl_o FILE: File > Open's dialog, the file's path typed into
# its address field (which has the keyboard when the dialog opens), Enter.
open_with_ctrl_o() {
  local dlg= w
  press "$win" ctrl+o
  for _ in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Vivadov Open$' 2>/dev/null); do
      [ "$w" != "$win" ] && dlg=$w
    done
    [ -n "$dlg" ] && break
    sleep 0.1
  done
  [ -n "$dlg" ] || fail "no open dialog"
  sleep 0.5
  press "$dlg" ctrl+a
  xdotool type --delay 15 "$1"
  xdotool key Return
  wait_window_gone '^Vivadov Open$' 20 || fail "the open dialog stays"
}

# typed_into NAME: a key typed after the open (without a click) reaches
# the page NAME, which shows itself changed.
typed_into() {
  wait_until 20 title_is "$1 — Vivadov" || fail "$1 did not open (title $(title))"
  shot_settled "$win" "$work/opened.png"
  press "$win" k
  wait_until 10 title_is "*$1 — Vivadov" ||
    { shot "$win" "$work/dead.png"; fail "the key typed after opening $1 did not reach it (title $(title))"; }
}

# 1. The picture clicked (selected), then Ctrl+O.
read -r pw ph px py <<<"$(screen_box '#FF00FF')"
[ "${pw:-0}" -ge 40 ] || fail "the picture does not show"
click_at $((px + pw / 2)) $((py + ph / 2))
park_pointer
wait_until 10 look_changed "$work/shot.png" || fail "the click did not select the picture"
open_with_ctrl_o "$work/two.htm"
typed_into two.htm
echo "after a selected picture: the key reached two.htm"

# 2. A word found with Find (left selected by Escape), then Ctrl+O.
press "$win" ctrl+f
find=$(find_window '^Find$' 10) || fail "no Find dialog"
sleep 0.3
xdotool type --delay 30 "two"
xdotool key Return
sleep 0.5
press "$find" Escape
wait_window_gone '^Find$' 10 || fail "Escape did not close Find"
open_with_ctrl_o "$work/three.htm"
typed_into three.htm
echo "after a found word: the key reached three.htm"
echo "ok"
exit 0
