# The New Page Wizard's steps in the window scripts (sourced, not run as a
# test). Needs: win (the main window) and the dialog report
# (VIVADOV_DIALOG_RECTS).

# start_wizard TITLE: Tools > Web Page Wizard..., the title typed on step 1.
start_wizard() {
  menu_choose "$win" Tools "Web Page Wizard..."
  wizard=$(find_window '^Wizard$' 10) || fail "no wizard for $1"
  wait_until 10 dialog_control_shown 1622 || fail "the wizard reports no title field"
  replace_field 1622 "$1"
}
# next_steps N: Next N times.
next_steps() {
  local i
  for ((i = 1; i <= $1; i++)); do
    wait_until 10 dialog_control_shown 12324 || fail "no Next button"
    click_control 12324
    park_pointer
    sleep 0.5
  done
}
# finish_wizard: Finish on the last step; the wizard closes.
finish_wizard() {
  wait_until 10 dialog_control_shown 12325 || fail "no Finish button on the last step"
  wait_until 10 dialog_control_shown 1676 || fail "the last step shows no Author field"
  click_control 12325
  park_pointer
  wait_window_gone '^Wizard$' || fail "the wizard is still open"
}
# untitled: the main window shows a page named "Untitled".
untitled() { xdotool getwindowname "$win" | grep -q '^\*\?Untitled — '; }
