#!/usr/bin/env bash
# Dragging selected words in the running editor: "beta " is selected with
# the mouse, pressed on, held past 200 ms and dragged before "delta" (a
# move); then "gamma " is dragged with Ctrl held before "alpha" (a copy).
# The saved page shows the move and the copy, and the clipboard still
# holds what another program put there before.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
window_test "$0" "$@"
# The words' spans on the screen now; y the text's middle.
measure() {
  shot "$win" "$work/shot.png"
  read -r _ h _ top <<<"$(text_box "$work/shot.png")"
  y=$((top + h / 2))
  mapfile -t words < <(word_spans "$work/shot.png")
  [ "${#words[@]}" -eq 4 ] || fail "four words show, not: ${words[*]}"
}
left() { local l r; read -r l r <<<"${words[$1]}"; echo "$l"; }
right() { local l r; read -r l r <<<"${words[$1]}"; echo "$r"; }

start_blue_page '<p>alpha beta gamma delta</p>'
printf 'held by another program' | xclip -selection clipboard -i

# Select "beta " (from the left half of its first letter to the left half
# of "gamma"'s), press in it, hold, and drop on the left half of "delta"'s
# first letter.
measure
drag_pointer "$win" $(($(left 1) + 1)) "$y" $(($(left 2) + 1)) "$y"
middle=$((($(left 1) + $(right 1)) / 2))
drag_pointer "$win" "$middle" "$y" $(($(left 3) + 1)) "$y" 0.4
sleep 0.3

# Now "alpha gamma beta delta": Ctrl-drag "gamma " before "alpha" (Ctrl
# pressed after the press: a press with Ctrl held starts no drag).
measure
drag_pointer "$win" $(($(left 1) + 1)) "$y" $(($(left 2) + 1)) "$y"
middle=$((($(left 1) + $(right 1)) / 2))
drag_pointer "$win" "$middle" "$y" $(($(left 0) + 1)) "$y" 0.4 ctrl
sleep 0.3

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not write the page"
body=$(saved_body "$work/page.htm")
echo "saved body: $body"
# A dragged text's blank at either end travels as a no-break space.
[ "$body" = "<p>gamma&nbsp;alpha gamma beta&nbsp;delta</p>" ] || fail "the page holds $body"
clip=$(xclip -selection clipboard -o)
[ "$clip" = "held by another program" ] || fail "the drags changed the clipboard: \"$clip\""
echo "ok"
exit 0
