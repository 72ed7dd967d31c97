# Menus through the program's report of them (sourced by window.sh).
# window_test sets VIVADOV_MENU_REPORT=$work/menus.txt; the program writes
# there, fields split by tabs:
#   bar X Y WIDTH HEIGHT                            the menu bar's place
#   title TITLE                                     per menu bar title
#   item MENU POSITION COMMAND ENABLED CHECKED LABEL per item
#   separator MENU POSITION
#   open MENU                                       per menu open now
#   highlight MENU COMMAND                          the item highlighted
# MENU is a title, "TITLE > SUBMENU" for a submenu, "popup" for a context
# menu. Item states are brought up to date as the menu opens: read them
# while it is open (menu_item_enabled does).
# The page takes Alt keys as typing and the source view takes F10, so a
# menu is opened with a click on the bar's first title (at its left end)
# and Right until the report says it is open; an item is chosen with Down
# until the report says it is highlighted, then Return. Each key waits for
# the state it makes.

menus_file() { echo "$work/menus.txt"; }

# menu_lines KIND: the report's lines of that kind, without the kind.
menu_lines() {
  awk -F'\t' -v k="$1" '$1 == k { sub(/^[^\t]*\t/, ""); print }' "$(menus_file)" 2>/dev/null
}

# menu_titles: the menu bar's titles, left to right.
menu_titles() { menu_lines title; }

# menus_open: the menus open now, one a line.
menus_open() { menu_lines open; }

# menu_is_open MENU: whether the report says that menu is open.
menu_is_open() { menus_open | grep -qxF -- "$1"; }

# menu_none_open: whether no menu is open.
menu_none_open() { [ -z "$(menus_open)" ]; }

# menu_highlight MENU: the command of the item highlighted in that menu,
# empty when none is.
menu_highlight() {
  awk -F'\t' -v m="$1" '$1 == "highlight" && $2 == m { print $3 }' "$(menus_file)" 2>/dev/null
}

# menu_item_field MENU LABEL FIELD: a field of the item's line (3 the
# position, 4 the command, 5 enabled, 6 checked); empty when absent.
menu_item_field() {
  awk -F'\t' -v m="$1" -v l="$2" -v f="$3" '$1 == "item" && $2 == m && $7 == l { print $f; exit }' \
    "$(menus_file)" 2>/dev/null
}

# menu_item_command MENU LABEL: the item's command, empty when absent.
menu_item_command() { menu_item_field "$1" "$2" 4; }

# menus_differ BEFORE: whether the open menus and highlights now differ
# from BEFORE (a copy of menu_state).
menu_state() { grep -E '^(open|highlight)'$'\t' "$(menus_file)" 2>/dev/null; }
menus_differ() { [ "$(menu_state)" != "$1" ]; }

# menu_press KEY: presses KEY in the open menu and waits up to 5 s until the
# open menus or the highlight change.
menu_press() {
  local before
  before=$(menu_state)
  xdotool key --clearmodifiers "$1"
  wait_until 5 menus_differ "$before"
}

# menu_open WINDOW MENU: opens that menu of the window's menu bar (a
# click on the first title, then Right until the report says it is open);
# fails the test when it does not open.
menu_open() {
  local menu=$2 i bx by bw bh
  menu_is_open "$menu" && return 0
  menu_none_open || menu_close
  grep -qxF -- "$menu" <<<"$(menu_titles)" || fail "no menu $menu in the report: $(menu_titles | tr '\n' ' ')"
  read -r bx by bw bh <<<"$(menu_lines bar | tr '\t' ' ')"
  [ -n "$bh" ] || fail "the menu report has no bar"
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null
  xdotool mousemove $((bx + 12)) $((by + bh / 2)) click 1
  wait_until 10 menu_any_open || fail "a click on the first title opened no menu"
  # All the Rights to the menu at once (each a wait on a loaded machine),
  # then one at a time when the report does not show it open.
  menu_keys_until Right "$(menu_titles | awk -v m="$menu" '$0 == m { print NR - 1; exit }')" menu_is_open "$menu" &&
    return 0
  for i in $(seq 1 $((2 * $(menu_titles | wc -l)))); do
    menu_is_open "$menu" && return 0
    menu_press Right
    # Moving along the bar closes one menu before the next is reported
    # open: wait for the next, so that it is not passed over.
    wait_until 5 menu_any_open
  done
  menu_is_open "$menu" || fail "the menu $menu did not open (open: $(menus_open | tr '\n' ' '))"
}
menu_any_open() { ! menu_none_open; }

# menu_close: Escape until no menu is open.
menu_close() {
  local i
  for i in 1 2 3 4 5; do
    menu_none_open && break
    menu_press Escape
  done
  menu_none_open || fail "the menus stay open: $(menus_open | tr '\n' ' ')"
  park_pointer
}

# menu_highlight_item MENU LABEL: in the open menu, Down until the item is
# highlighted; fails the test when it never is (absent or disabled).
menu_highlight_item() {
  local menu=$1 label=$2 command i
  command=$(menu_item_command "$menu" "$label")
  [ -n "$command" ] || fail "no item $label in $menu: $(menu_lines item | awk -F'\t' -v m="$menu" '$1 == m')"
  [ "$(menu_item_field "$menu" "$label" 5)" = 1 ] || fail "$menu > $label is disabled"
  # All the Downs to the item at once, counting the enabled items between
  # the highlight and it; then one at a time when it is not highlighted.
  menu_keys_until Down "$(menu_downs_to "$menu" "$command")" menu_highlighted "$menu" "$command" && return 0
  for i in $(seq 1 $(($(menu_lines item | awk -F'\t' -v m="$menu" '$1 == m' | wc -l) + 1))); do
    [ "$(menu_highlight "$menu")" = "$command" ] && return 0
    menu_press Down
  done
  fail "$menu > $label is never highlighted"
}

menu_highlighted() { [ "$(menu_highlight "$1")" = "$2" ]; }

# menu_downs_to MENU COMMAND: how many Downs move the highlight to the
# item (the keys pass over separators and disabled items); empty when the
# item is not below the highlight.
menu_downs_to() {
  awk -F'\t' -v m="$1" -v c="$2" -v h="$(menu_highlight "$1")" '
    $1 == "item" && $2 == m && $5 == 1 { n++; if ($4 == h) at = n; if ($4 == c && !to) to = n }
    END { if (to > at) print to - at }' "$(menus_file)" 2>/dev/null
}

# menu_keys_until KEY COUNT COMMAND...: presses KEY COUNT times in one go
# and waits up to 5 s until COMMAND succeeds; 1 at once without a count.
menu_keys_until() {
  local key=$1 count=$2 keys=() i
  shift 2
  [ -n "$count" ] && [ "$count" -gt 0 ] || return 1
  for i in $(seq 1 "$count"); do keys+=("$key"); done
  xdotool key --clearmodifiers "${keys[@]}"
  wait_until 5 "$@"
}

# menu_choose WINDOW MENU LABEL: chooses that item of the window's menu
# bar by keyboard and waits until the menus have closed.
menu_choose() {
  menu_open "$1" "$2"
  menu_highlight_item "$2" "$3"
  xdotool key --clearmodifiers Return
  wait_until 10 menu_none_open || fail "the menus stay open after $2 > $3"
  park_pointer
}

# submenu_choose WINDOW MENU SUBMENU LABEL: chooses MENU > SUBMENU > LABEL
# by keyboard (the submenu opened with Right) and waits until the menus
# have closed.
submenu_choose() {
  menu_open "$1" "$2"
  menu_highlight_item "$2" "$3"
  menu_press Right
  menu_is_open "$2 > $3" || fail "$2 > $3 did not open (open: $(menus_open | tr '\n' ' '))"
  menu_highlight_item "$2 > $3" "$4"
  xdotool key --clearmodifiers Return
  wait_until 10 menu_none_open || fail "the menus stay open after $2 > $3 > $4"
  park_pointer
}

# menu_item_enabled WINDOW MENU LABEL: prints 1 when the item is enabled
# with the menu open (its states brought up to date), 0 when not; the
# menu is closed again. Fails the test when there is no such item.
menu_item_enabled() {
  local enabled
  menu_open "$1" "$2"
  enabled=$(menu_item_field "$2" "$3" 5)
  menu_close
  [ -n "$enabled" ] || fail "no item $3 in $2"
  echo "$enabled"
}
