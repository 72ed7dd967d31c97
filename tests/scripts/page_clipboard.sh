#!/usr/bin/env bash
# Copy, Cut, Paste, Undo and Redo in the running editor, by mouse and
# shortcut: " one two three" is typed after "Say"; the mouse drags across
# " two"; Ctrl+C puts it on the clipboard, where xclip reads it as plain
# text and as an HTML document; Ctrl+X removes it; a click right of the
# line's end and Ctrl+V put it there; Ctrl+Z twice takes the paste and the
# cut back, Ctrl+Y cuts again. Ctrl+S after each step: the saved page
# holds exactly what the step left.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
# expect_saved WINDOW TEXT: saves the page and compares its BODY.
expect_saved() {
  save_again "$win" "$work/page.htm" || fail "Ctrl+S did not write the page ($1)"
  local body
  body=$(saved_body "$work/page.htm")
  echo "$1: $body"
  [ "$body" = "$2" ] || fail "$1: the page holds $body, not $2"
}

start_blue_page '<p>Say</p>'
press "$win" End
xdotool type --delay 60 " one two three"
sleep 0.5
shot "$win" "$work/typed.png"
read -r _ h _ top <<<"$(text_box "$work/typed.png")"
mapfile -t words < <(word_spans "$work/typed.png")
[ "${#words[@]}" -eq 4 ] || fail "four words show, not: ${words[*]}"
read -r _ oneRight <<<"${words[1]}"
read -r _ twoRight <<<"${words[2]}"
read -r _ threeRight <<<"${words[3]}"
y=$((top + h / 2))

# From the right half of "one"'s last letter to the right half of "two"'s:
# the space and "two".
drag_pointer "$win" $((oneRight - 1)) "$y" $((twoRight - 1)) "$y"
press "$win" ctrl+c
sleep 0.3
plain=$(xclip -selection clipboard -o -t UTF8_STRING)
[ "$plain" = " two" ] || fail "the clipboard's text is \"$plain\""
html=$(xclip -selection clipboard -o -t text/html)
echo "clipboard HTML: $html"
case "$html" in
*'<!--StartFragment -->'*two*'<!--EndFragment -->'*) ;;
*) fail "the clipboard's HTML is $html" ;;
esac

press "$win" ctrl+x
sleep 0.3
expect_saved "cut" "<p>Say one three</p>"
# Right of "three": the caret at the paragraph's end.
xdotool mousemove --window "$win" $((threeRight + 30)) "$y" click 1
sleep 0.3
press "$win" ctrl+v
sleep 0.3
expect_saved "pasted" "<p>Say one three&nbsp;two</p>"
press "$win" ctrl+z ctrl+z
sleep 0.3
expect_saved "undone twice" "<p>Say one two three</p>"
press "$win" ctrl+y
sleep 0.3
expect_saved "redone" "<p>Say one three</p>"
echo "ok"
exit 0
