#!/usr/bin/env bash
# The data-bound tables in the running editor, on a real ODBC data source:
# a SQLite file made here, named "TestDb" in this run's own odbc.ini
# (ODBCSYSINI, ODBCINI) with the SQLite ODBC driver. Insert > Components >
# Server Database... shows the "Select Data Source" chooser; its OK opens
# the "Database Wizard" on the source's tables; the first table ("order
# items"), All >> and Finish put the bound table in the page. Insert >
# Components > Text Database... on a comma-separated file, Finish and Yes
# to "Select all Items?" put a second one in. Ctrl+S writes both
# components (the table name quoted in the SQL, no password anywhere), and
# the saved page, read again and saved, gives the same tree.
set -u
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/../.." && pwd)
. "$src/tests/scripts/lib/window.sh"
. "$src/tests/scripts/lib/menus.sh"
window_test "$0" "$@"
export VIVADOV_DIALOG_RECTS=$work/dialog.txt

driver=
for d in /usr/lib/*/odbc/libsqlite3odbc.so /usr/lib/odbc/libsqlite3odbc.so /usr/lib64/libsqlite3odbc.so; do
  [ -e "$d" ] && { driver=$d; break; }
done
[ -n "$driver" ] || fail "the SQLite ODBC driver is not installed (tools/install-deps.sh)"
mkdir -p "$work/odbc"
sqlite3 "$work/odbc/test.db" 'create table people(id integer, name text); create table "order items"(a int, b text);' ||
  fail "sqlite3 could not make the data file"
printf '[SQLite3]\nDriver=%s\n' "$driver" >"$work/odbc/odbcinst.ini"
printf '[TestDb]\nDriver=SQLite3\nDatabase=%s\nPWD=secret\n' "$work/odbc/test.db" >"$work/odbc/odbc.ini"
: >"$work/odbc/user.ini"
export ODBCSYSINI=$work/odbc ODBCINI=$work/odbc/user.ini
printf 'Name,Age,Town\nAnn,31,Leeds\n' >"$work/people.txt"

start_blue_page "<p>Data</p>"

# Server Database: the chooser, then the wizard's two data-source pages.
submenu_choose "$win" "Insert" "Components" "Server Database..."
find_window '^Select Data Source$' 20 >/dev/null || fail "no Select Data Source window after Server Database..."
wait_until 10 dialog_control_shown 1001 || fail "the chooser reports no list"
choose_first_row 1001
press_control 1
wait_window_gone '^Select Data Source$' || fail "the chooser stays open after OK"
find_window '^Database Wizard$' 20 >/dev/null || fail "no Database Wizard after choosing TestDb"
wait_until 10 dialog_control_shown 1241 || fail "the wizard shows no table list"
choose_first_row 1241
press_control 12324
wait_until 10 dialog_control_shown 1253 || fail "Next shows no column lists"
# (The same page: its report is not written afresh, so it is kept. The
# program takes the two clicks in their order.)
click_control 1253
click_control 12325
wait_window_gone '^Database Wizard$' || fail "the wizard stays open after Finish"

# Text Database on the comma-separated file.
submenu_choose "$win" "Insert" "Components" "Text Database..."
find_window '^Database Wizard$' 20 >/dev/null || fail "no Database Wizard after Text Database..."
wait_until 10 dialog_control_shown 1211 || fail "the wizard shows no source file field"
replace_field 1211 "$work/people.txt"
replace_field 1213 "{none}"
press_control 12324
wait_until 10 dialog_control_shown 1221 || fail "Next shows no field lists"
click_control 12325
answer_message Return "Select all Items?"
wait_window_gone '^Database Wizard$' || fail "the wizard stays open after Finish and Yes"

shot_settled "$win" "$work/components.png"
save_with_ctrl_s "$win" "$work/page.htm" || fail "Ctrl+S did not save"
body=$(saved_body "$work/page.htm" | sed -e 's/>[[:space:]]*</></g')
echo "saved: $body"
grep -qF 'type="DSN DATABASE"' <<<"$body" || fail "no data-source component"
grep -qF '<param name="SQL" value="SELECT * FROM &quot;order items&quot;">' <<<"$body" ||
  fail "the SQL does not read the quoted table: $(grep -oE '<param name="SQL"[^>]*>' <<<"$body")"
grep -qF '<param name="Connect" value="DSN=TestDb">' <<<"$body" ||
  fail "the Connect value is not the DSN alone: $(grep -oE '<param name="Connect"[^>]*>' <<<"$body")"
grep -qF 'datafld="b"' <<<"$body" || fail "the table's column b is not bound"
grep -q secret "$work/page.htm" && fail "the data source's password is in the page"
grep -qF 'type="DELIMITED DATABASE"' <<<"$body" || fail "no text-file component"
for field in Name Age Town; do
  grep -qF "datafld=\"$field\"" <<<"$body" || fail "the file's field $field is not bound"
done
grep -qF 'id="RDS0"' <<<"$body" && grep -qF 'id="TDC1"' <<<"$body" || fail "the objects are not RDS0 and TDC1"

# The saved page read again and saved gives the same tree.
"$build/bin/pagetool" tree "$work/page.htm" >"$work/tree1.txt" || fail "pagetool cannot read the saved page"
"$build/bin/pagetool" roundtrip "$work/page.htm" "$work/again.htm" || fail "the saved page does not read again"
"$build/bin/pagetool" tree "$work/again.htm" >"$work/tree2.txt"
cmp -s "$work/tree1.txt" "$work/tree2.txt" || fail "the tree changes on a second read: $(diff "$work/tree1.txt" "$work/tree2.txt" | head)"
echo "PASS"
