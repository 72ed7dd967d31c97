#!/usr/bin/env bash
# Measures the start-up of vivadov to a painted empty page: the time from
# the command to the first screenshot of its main window that shows the
# empty page's white page area. Not a test: it prints the figures.
# Usage (under X or xvfb-run): tests/scripts/bench/startup_time.sh BUILD [RUNS]
set -u
build=$(cd "$1" && pwd)
runs=${2:-5}
src=$(cd "$(dirname "$0")/../../.." && pwd)
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: run under xvfb-run"; exit 1; }
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT
. "$src/tests/scripts/lib/window.sh"
private_folders
for run in $(seq 1 "$runs"); do
  t0=$(date +%s.%N)
  start_program
  painted=
  for _ in $(seq 1 400); do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name '^(.* — )?Vivadov$' 2>/dev/null | head -n 1)
    if [ -n "$w" ] && shot "$w" "$work/s.png"; then
      share=$(colour_share "$work/s.png" '#FFFFFF')
      if awk -v s="${share:-0}" 'BEGIN { exit !(s > 0.5) }'; then
        painted=$(date +%s.%N)
        break
      fi
    fi
    sleep 0.01
  done
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
  pid=
  [ -n "$painted" ] || { echo "run $run: no painted page seen"; continue; }
  awk -v a="$t0" -v b="$painted" -v r="$run" 'BEGIN { printf "run %d: %.3f s to a painted empty page\n", r, b - a }'
  rm -rf "$work/state" "$work/cache"
done
