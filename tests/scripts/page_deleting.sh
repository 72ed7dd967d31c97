#!/usr/bin/env bash
# Backspace around a bold word in the running editor, in
# "<p>one two<b>Bold</b> three four</p>": seven characters right of the
# line's start the caret stands at the edge between "two" and the bold
# word, and Backspace takes the "o" before it (not the "B" after it); four
# characters further right it stands after the bold word, and Backspace
# takes its "d". Ctrl+S saves: the saved page holds exactly what is left.
# Two Ctrl+Z (one per Backspace) bring the page back. Then Ctrl+Backspace
# and Ctrl+Delete each take a word.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
start_blue_page '<p>one two<b>Bold</b> three four</p>'

press "$win" Home Right Right Right Right Right Right Right BackSpace
sleep 0.2
xdotool key --clearmodifiers Right Right Right Right BackSpace
sleep 0.3
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "after the two Backspaces: $body"
[ "$body" = "<p>one tw<b>Bol</b> three four</p>" ] ||
  fail "Backspace around the bold word left $(cat "$work/page.htm")"

press "$win" ctrl+z ctrl+z
sleep 0.3
save_again "$win" "$work/page.htm" || fail "the second Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "after two undos: $body"
[ "$body" = "<p>one two<b>Bold</b> three four</p>" ] || fail "two undos left $(cat "$work/page.htm")"

# The word keys: Ctrl+Backspace at the line's end takes "four"; Ctrl+Delete
# after "one" takes the blank and "twoBold", one word across the bold
# edge.
press "$win" End ctrl+BackSpace Home Right Right Right ctrl+Delete
sleep 0.3
save_again "$win" "$work/page.htm" || fail "the third Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "after Ctrl+Backspace and Ctrl+Delete: $body"
[ "$body" = "<p>one three </p>" ] || fail "the word keys left $(cat "$work/page.htm")"
echo "ok"
exit 0
