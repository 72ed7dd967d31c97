# Helpers shared by the window script tests (sourced, not run as a test).
# Needs: build, work (a private folder), pid of the running program.

# own_display SCRIPT ARGS...: runs the script again on an X server of its
# own, so that keys it types never reach another test's windows. The
# server picks a free display itself (-displayfd), so tests started at
# the same moment never race for one. -noreset keeps the server up when
# its last client goes (a killed program): a reset would refuse the next
# start for a moment.
own_display() {
  [ -n "${VIVADOV_OWN_DISPLAY:-}" ] && return 0
  local numfile xvfb n rc i
  numfile=$(mktemp)
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset >"$numfile" 2>/dev/null &
  xvfb=$!
  for i in $(seq 1 100); do
    n=$(head -n 1 "$numfile")
    [ -n "$n" ] && break
    sleep 0.1
  done
  rm -f "$numfile"
  [ -n "$n" ] || { kill $xvfb 2>/dev/null; echo "FAIL: no X server of its own"; exit 1; }
  VIVADOV_OWN_DISPLAY=1 DISPLAY=:$n bash "$@"
  rc=$?
  kill $xvfb 2>/dev/null
  wait $xvfb 2>/dev/null
  exit $rc
}

# Private settings, state, cache and runtime folders, so a test never
# touches the user's and never meets another running copy.
private_folders() {
  mkdir -p "$work/config/vivadov" "$work/state" "$work/cache" "$work/run"
  chmod 700 "$work/run"
  export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache \
    XDG_RUNTIME_DIR=$work/run
  # A normal placement: without a window manager a maximised start cannot
  # be shown as such.
  printf '[Window\\ Size]\nLeft=0\nTop=0\nRight=800\nBottom=600\nIcon=0\nMax=0\n' \
    >"$work/config/vivadov/vivadov.conf"
}

# window_test SCRIPT ARGS...: how every window test starts: on an X server
# of its own (own_display), in a private work folder that is removed at
# exit after the program (pid) and any helper processes (helpers) are
# ended, with private settings and state folders.
window_test() {
  own_display "$@"
  work=$(mktemp -d)
  pid=
  helpers=
  trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; [ -n "$helpers" ] && kill $helpers 2>/dev/null; rm -rf "$work"' EXIT
  private_folders
}

fail() { echo "FAIL: $*"; cat "$work"/out*.log 2>/dev/null; exit 1; }

# find_window NAME-REGEX [SECONDS]: prints the first visible window of the
# program whose name matches.
find_window() {
  local w= i
  for i in $(seq 1 $((${2:-10} * 10))); do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# find_dialog [SECONDS]: prints the program's first visible window narrower
# than its 800-pixel main window (a message box or dialog).
find_dialog() {
  local w WIDTH i
  for i in $(seq 1 $((${1:-20} * 5))); do
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
      WIDTH=
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep '^WIDTH=')"
      [ -n "$WIDTH" ] && [ "$WIDTH" -lt 700 ] && { sleep 0.3; echo "$w"; return 0; }
    done
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# start_program ARGS...: starts vivadov in the background (pid).
start_program() {
  "$build/bin/vivadov" "$@" >>"$work/out.log" 2>&1 &
  pid=$!
}

# shot WINDOW FILE: a screenshot of the window.
shot() { import -window "$1" "$2" 2>/dev/null; }

# colour_share FILE COLOUR: the share (0..1) of the picture's pixels that
# have exactly that colour.
colour_share() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
    -format '%[fx:mean]' info: 2>/dev/null
}

# wait_colour WINDOW COLOUR MINSHARE: takes screenshots for up to 15 s until
# that colour covers at least MINSHARE of the window.
wait_colour() {
  local share=0 i
  for i in $(seq 1 30); do
    shot "$1" "$work/shot.png" && share=$(colour_share "$work/shot.png" "$2")
    awk -v s="${share:-0}" -v m="$3" 'BEGIN { exit !(s >= m) }' && { echo "$share"; return 0; }
    sleep 0.5
  done
  echo "$share"
  return 1
}

# press WINDOW KEYS...: gives the window the keyboard focus and types keys.
press() {
  local w=$1
  shift
  xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
  sleep 0.2
  xdotool key --clearmodifiers "$@"
}

# save_with_ctrl_s WINDOW FILE: presses Ctrl+S in the window and waits up
# to 5 s for the file, dated back to 2001 before it was opened, to be
# written again; fails when it is not.
save_with_ctrl_s() {
  press "$1" ctrl+s
  for _ in $(seq 1 50); do
    [ "$(stat -c %Y "$2")" -gt 1000000000 ] && return 0
    sleep 0.1
  done
  return 1
}
