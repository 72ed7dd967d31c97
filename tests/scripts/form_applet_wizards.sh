#!/usr/bin/env bash
# The Applet and Form wizards in the running editor, on a page with one
# paragraph. Tools > Applet Wizard: the create page with a class name,
# Finish. Tools > Form Wizard: step 1 takes an e-mail address, step 2
# inserts a labelled text field before the buttons, step 3 previews the
# form, Finish puts it in the page. Ctrl+S writes a FORM sending to
# "mailto:me@example.org" with one P holding the label, the field and the
# buttons, and the APPLET; the saved page read and saved again gives the
# same tree. The data folder may not be written and stays as it was.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
read_only_data
export VIVADOV_DIALOG_RECTS=$work/dialog.txt
start_blue_page "<p>Hello</p>"

# The caret at the end of the page's text.
press "$win" ctrl+End

# The Applet Wizard: the create page, a class, Finish.
rm -f "$work/dialog.txt"
menu_choose "$win" Tools "Applet Wizard"
find_window '^Wizard$' 20 >/dev/null || fail "no Applet Wizard"
wait_until 10 dialog_control_shown 1798 || fail "the start page reports no choice"
click_control 1798
press_control 12324
wait_until 10 dialog_control_shown 1343 || fail "the create page reports no code field"
replace_field 1343 "Clock.class"
press_control 12325
wait_window_gone '^Wizard$' 20 || fail "the Applet Wizard stays open after Finish"
shot_settled "$win" "$work/applet.png"

# The Form Wizard: Next, Insert, Next, Finish (the wizard's buttons
# 12323 Back, 12324 Next, 12325 Finish).
rm -f "$work/dialog.txt"
menu_choose "$win" Tools "Form Wizard"
find_window '^Form Wizard$' 20 >/dev/null || fail "no Form Wizard"
wait_until 10 dialog_control_shown 1963 || fail "step 1 reports no address field"
replace_field 1963 "me@example.org"
press_control 12324
wait_until 10 dialog_control_shown 1975 || fail "step 2 reports no Insert button"
replace_field 1971 "Your name"
replace_field 1973 "who"
click_control 1975 # Insert
sleep 0.5
press_control 12324
wait_until 10 dialog_control_shown 12325 || fail "step 3 reports no Finish button"
press_control 12325
wait_window_gone '^Form Wizard$' 20 || fail "the Form Wizard stays open after Finish"
shot_settled "$win" "$work/form.png"

save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
grep -qiE '<form [^>]*action="mailto:me@example.org"[^>]*><p>Your name <input [^>]*name="who"[^>]*><br><input [^>]*type="submit"[^>]*><input [^>]*type="reset"[^>]*></p></form>' <<<"$body" ||
  fail "no FORM to mailto:me@example.org holding the labelled field and the buttons in one P"
grep -qiE '<applet code="Clock.class" width="200" height="200">' <<<"$body" || fail "no APPLET of Clock.class"

# Read and saved again, the page gives the same tree.
"$build/bin/pagetool" tree "$work/page.htm" >"$work/tree1.txt" || fail "pagetool cannot read the saved page"
"$build/bin/pagetool" roundtrip "$work/page.htm" "$work/again.htm" || fail "the saved page does not round trip"
"$build/bin/pagetool" tree "$work/again.htm" >"$work/tree2.txt" || fail "pagetool cannot read the page saved again"
diff "$work/tree1.txt" "$work/tree2.txt" || fail "the page read again gives another tree"
data_unchanged
echo "PASS"
