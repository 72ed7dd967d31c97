# The Site tab in the window scripts (sourced, not run as a test). Needs:
# site (the site folder), win (the main window) and the main window's
# report (VIVADOV_FRAME_RECTS at $work/frame.txt).

# The main window's report of the site tree (control 2050) and the
# Inventory's rows.
site_tree=2050
frame_line() { grep "^$1 " "$work/frame.txt" 2>/dev/null | tail -n 1; }
frame_item() { frame_line "tree:$site_tree:$1" | awk '{ print $2 + int($4 / 2), $3 + int($5 / 2) }'; }
frame_item_shown() { [ -n "$(frame_item "$1")" ]; }
wait_frame_item() {
  wait_until 20 frame_item_shown "$1" || fail "the Site tab shows no $1: $(grep "^tree:$site_tree:" "$work/frame.txt")"
}
inventory_row() { grep -q "^row:[^ ]*:$1 " "$work/frame.txt" 2>/dev/null; }
# click_frame_item NAME [BUTTON [REPEAT]]
click_frame_item() {
  local x y
  read -r x y <<<"$(frame_item "$1")"
  [ -n "$x" ] || fail "no site item $1"
  xdotool mousemove "$x" "$y" click --repeat "${3:-1}" --delay 100 "${2:-1}"
}
magenta() { shot "$1" "$work/look.png" && colour_share "$work/look.png" '#FF00FF'; }
magenta_shows() { awk -v s="$(magenta "$1")" 'BEGIN { exit !(s > 0.002) }'; }

# open_site: File > Web Site > Open Site... on the site folder; the Site
# tab shows it.
open_site() {
  rm -f "$work/dialog.txt"
  submenu_choose "$win" File "Web Site" "Open Site..."
  find_window '^Open Site$' 10 >/dev/null || fail "no Open Site dialog"
  wait_until 10 dialog_control_shown 1001 || fail "Open Site reports no field"
  replace_field 1001 "$site"
  press_control 1
  wait_window_gone '^Open Site$' || fail "Open Site is still open"
}

# rename_item ITEM NAME: Rename from the item's menu in the tree, NAME
# typed into its name box. The tree takes the focus first (a message may
# have had it), so that the name box keeps it.
rename_item() {
  click_frame_item "$1"
  for try in 1 2 3; do
    menu_none_open || break
    click_frame_item "$1" 3
    wait_until 4 menu_is_open popup && break
  done
  menu_is_open popup || fail "no menu on $1"
  menu_highlight_item popup "Rename"
  xdotool key --clearmodifiers Return
  wait_until 10 menu_none_open || fail "the menu stays open"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$2"
  xdotool key --clearmodifiers Return
  park_pointer
}
