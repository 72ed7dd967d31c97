#!/usr/bin/env bash
# "cmake --install" puts the program, its data folder, a valid desktop
# entry and its icons under a prefix; the installed program answers
# --help and --version without a display (no window is started) and finds
# its data folder beside its bin folder.
set -u
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install failed"; }
for f in bin/vivadov share/vivadov/LATINCHR.TBL share/vivadov/help/contents.htm share/vivadov/toolbar/57600.png \
         share/applications/vivadov.desktop share/icons/hicolor/32x32/apps/vivadov.png \
         share/icons/hicolor/16x16/apps/vivadov.png share/icons/hicolor/scalable/apps/vivadov.svg; do
  [ -s "$prefix/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$prefix/share/applications/vivadov.desktop" || fail "the desktop entry does not validate"
grep -qx 'Icon=vivadov' "$prefix/share/applications/vivadov.desktop" || fail "the desktop entry names no icon"
grep -q '^Exec=vivadov ' "$prefix/share/applications/vivadov.desktop" || fail "the desktop entry starts no vivadov"

# No display, no settings: the answers come before the toolkit starts.
run() { env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" timeout 10 "$prefix/bin/vivadov" "$@"; }
out=$(run --version) || fail "--version failed ($?): $out"
echo "--version: $out"
[[ "$out" =~ ^Vivadov\ [0-9]+\.[0-9]+ ]] || fail "--version printed: $out"
out=$(run --help) || fail "--help failed ($?): $out"
grep -q '^Usage: vivadov ' <<<"$out" || fail "--help printed: $out"
grep -q -- '--version' <<<"$out" || fail "--help does not name --version: $out"
[ ! -e "$work/home" ] || fail "--help or --version started the program (it made $(ls -A "$work/home"))"
echo "ok"
