#!/usr/bin/env bash
# Starts the vivadov program on the current X display, finds its window
# titled "Vivadov", takes a screenshot and checks it is not blank.
set -u
build=$1
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run under xvfb-run"; exit 1; }
work=$(mktemp -d)
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
# Private settings and runtime folders, so the test never touches the
# user's and never meets another running copy.
mkdir -p "$work/run" && chmod 700 "$work/run"
XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/run \
  "$build/bin/vivadov" >"$work/out.log" 2>&1 &
pid=$!
win=
for _ in $(seq 1 100); do
  win=$(xdotool search --all --onlyvisible --pid $pid --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 $pid 2>/dev/null || { echo "vivadov exited early:"; cat "$work/out.log"; exit 1; }
  sleep 0.1
done
[ -n "$win" ] || { echo "no window titled Vivadov appeared"; cat "$work/out.log"; exit 1; }
# The window can be mapped before it is first painted, above all on a
# loaded machine: take screenshots until one has content, for up to 15 s.
for _ in $(seq 1 30); do
  sleep 0.5
  w2=$(xdotool search --all --onlyvisible --pid $pid --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
  [ -n "$w2" ] && win=$w2
  import -window "$win" "$work/shot.png" 2>/dev/null || continue
  mean=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:mean]' info:)
  w=$(identify -format '%w' "$work/shot.png")
  awk -v m="$mean" -v w="$w" 'BEGIN { exit !(w > 100 && m > 0.05) }' && break
done
[ -f "$work/shot.png" ] || { echo "screenshot failed"; exit 1; }
echo "window $win, screenshot width $w, mean grey $mean"
awk -v m="$mean" -v w="$w" 'BEGIN { exit !(w > 100 && m > 0.05) }' || { echo "screenshot looks blank"; exit 1; }
kill $pid
wait $pid 2>/dev/null
exit 0
