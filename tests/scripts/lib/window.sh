# Helpers shared by the window script tests (sourced, not run as a test).
# Needs: build, work (a private folder), pid of the running program.

. "$(dirname "${BASH_SOURCE[0]}")/menus.sh"

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it
# succeeds (0) or SECONDS have passed (1).
wait_until() {
  local end=$((SECONDS + $1))
  shift
  while :; do
    "$@" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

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
  mkdir -p "$work/config/vivadov" "$work/state" "$work/cache" "$work/data" "$work/run"
  chmod 700 "$work/run"
  export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache \
    XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work/run
  # A normal placement: without a window manager a maximised start cannot
  # be shown as such. No tip of the day in a later start, no New Page
  # Wizard at start-up.
  printf '[Window\\ Size]\nLeft=0\nTop=0\nRight=800\nBottom=600\nIcon=0\nMax=0\n[Tips]\nShowTipDay=0\n[File]\nWizard=0\n' \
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
  trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; [ -n "$helpers" ] && kill $helpers 2>/dev/null; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
  private_folders
  export VIVADOV_MENU_REPORT=$work/menus.txt
  park_pointer
}

# read_only_data: the program runs on a copy of its data folder that may not
# be written (VIVADOV_DATA_DIR), as an installed program's; data_unchanged
# then fails the test when a file under it changed, came or went.
read_only_data() {
  cp -rL "$build/bin/data" "$work/program-data"
  data_listing >"$work/program-data.txt"
  chmod -R a-w "$work/program-data"
  export VIVADOV_DATA_DIR=$work/program-data
}
data_listing() {
  (cd "$work/program-data" && find . | LC_ALL=C sort | while read -r f; do
    if [ -f "$f" ]; then md5sum "$f"; else echo "folder $f"; fi
  done)
}
data_unchanged() {
  local changes
  changes=$(data_listing | diff "$work/program-data.txt" -) || fail "the data folder changed: $changes"
  echo "the data folder is as it was"
}

# park_pointer: the pointer goes to the screen's far corner, outside the
# program's window, so that no tooltip it would show (the panels show one
# at once) is taken for a window of the program.
park_pointer() {
  xdotool mousemove 1279 1023 2>/dev/null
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

# window_shown NAME-REGEX: whether a visible window of the program has
# that name.
window_shown() {
  [ -n "$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | head -n 1)" ]
}

# wait_window_gone NAME-REGEX [SECONDS]: waits (default 10 s) until no
# visible window of the program has that name; 1 when one still does.
wait_window_gone() {
  wait_until "${2:-10}" window_not_shown "$1"
}
window_not_shown() { ! window_shown "$1"; }

# other_window WINDOWS...: the first visible window of the program that
# is none of those given; fails (1) when there is none.
other_window() {
  local w
  # Without a name: a file dialog has none at first.
  for w in $(xdotool search --all --onlyvisible --pid "$pid" 2>/dev/null); do
    grep -qw -- "$w" <<<"$*" || { echo "$w"; return 0; }
  done
  return 1
}

# wait_other_window SECONDS WINDOWS...: waits until other_window finds a
# window and prints it.
wait_other_window() {
  local end=$((SECONDS + $1)) w
  shift
  until w=$(other_window "$@"); do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
  echo "$w"
}

# shot_settled WINDOW FILE [SECONDS]: screenshots of the window until two
# in a row are the same (the window has drawn); the last is FILE.
shot_settled() {
  local end=$((SECONDS + ${3:-10})) prev=$2.prev.png
  shot "$1" "$prev"
  while :; do
    sleep 0.2
    shot "$1" "$2"
    [ "$(compare -metric AE "$prev" "$2" null: 2>&1 | cut -d' ' -f1)" = 0 ] && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    cp "$2" "$prev"
  done
}

# find_dialog [SECONDS]: prints the program's first visible window narrower
# than its 800-pixel main window (a message box or dialog), once drawn.
find_dialog() {
  local w WIDTH i
  for i in $(seq 1 $((${1:-20} * 5))); do
    for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
      WIDTH=
      eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep '^WIDTH=')"
      [ -n "$WIDTH" ] && [ "$WIDTH" -lt 700 ] || continue
      shot_settled "$w" "$work/dialog-shot.png"
      # A window that went meanwhile (a passing status window) is no dialog.
      xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -qx "$w" || continue
      echo "$w"
      return 0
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
# (A window that goes while it is taken can leave import waiting: it is
# given 10 s.)
shot() { timeout 10 import -window "$1" "$2" 2>/dev/null; }

# colour_share FILE COLOUR: the share (0..1) of the picture's pixels that
# have exactly that colour.
colour_share() {
  convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" -colorspace Gray \
    -format '%[fx:mean]' info: 2>/dev/null
}

# wait_colour WINDOW COLOUR MINSHARE: takes screenshots for up to 30 s until
# that colour covers at least MINSHARE of the window.
wait_colour() {
  local share=0 i
  for i in $(seq 1 60); do
    shot "$1" "$work/shot.png" && share=$(colour_share "$work/shot.png" "$2")
    awk -v s="${share:-0}" -v m="$3" 'BEGIN { exit !(s >= m) }' && { echo "$share"; return 0; }
    sleep 0.5
  done
  echo "$share"
  return 1
}

# bind_characters TEXT: gives each character of TEXT that the keymap
# lacks a key of its own among the keymap's unused keycodes. Without one,
# xdotool lends a key to the character for a moment and puts the key back
# at once; a loaded program may read the key after that and lose the
# character.
bind_characters() {
  local LC_ALL=C.UTF-8
  local text=$1 free code k n=0
  free=($(xmodmap -pke | awk 'NF == 3 { print $2 }'))
  for ((k = 0; k < ${#text}; k++)); do
    printf -v code '%X' "'${text:k:1}"
    [ $((16#$code)) -ge 128 ] || continue
    [ "$n" -lt "${#free[@]}" ] || return 1
    xmodmap -e "keycode ${free[$n]} = U$code U$code"
    n=$((n + 1))
  done
}

# press WINDOW KEYS...: gives the window the keyboard focus and types keys.
# xdotool's wait for the focus never ends when the focus never comes (a
# window that went meanwhile): it is given 10 s.
press() {
  local w=$1
  shift
  timeout 10 xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
  sleep 0.2
  xdotool key --clearmodifiers "$@"
}

# save_new_with_ctrl_s WINDOW FILE: presses Ctrl+S in the window of a page
# without a file of its own and types FILE into the file chooser that
# opens.
save_new_with_ctrl_s() {
  local chooser
  press "$1" ctrl+s
  chooser=$(wait_other_window 20 "$1") || fail "no file chooser"
  sleep 0.5
  press "$chooser" ctrl+a
  xdotool type --delay 15 "$2"
  xdotool key Return
}

# save_with_ctrl_s WINDOW FILE: presses Ctrl+S in the window and waits up
# to 30 s (a loaded machine) for the file to be written again (a save puts
# a new file in its place); fails when it is not.
save_with_ctrl_s() {
  local before
  before=$(stat -c '%i %y' "$2" 2>/dev/null)
  press "$1" ctrl+s
  for _ in $(seq 1 300); do
    [ "$(stat -c '%i %y' "$2" 2>/dev/null)" != "$before" ] && return 0
    sleep 0.1
  done
  return 1
}

# start_blue_page BODY: writes $work/page.htm, white text on #3366CC with
# BODY's content as given, and opens it (open_blue_page).
start_blue_page() {
  printf '<html><body bgcolor="#3366CC" text="#FFFFFF">%s</body></html>\n' "$1" >"$work/page.htm"
  open_blue_page
}

# open_blue_page: dates $work/page.htm (a page of white text on #3366CC)
# back to 2001, starts the program on it and waits until the page shows
# ($work/shot.png holds the last look); win is the main window.
open_blue_page() {
  touch -d '2001-01-01' "$work/page.htm"
  start_program "$work/page.htm"
  win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
  local share
  share=$(wait_colour "$win" '#3366CC' 0.15) || fail "the page does not show ($share)"
  shot_settled "$win" "$work/shot.png"
}

# page_box PICTURE: "width height x y" of the page's blue (#3366CC).
page_box() {
  convert "$1" -alpha off -fill black +opaque '#3366CC' -fill white -opaque '#3366CC' \
    -trim -format '%w %h %X %Y' info: | tr -d '+'
}

# text_box PICTURE: "width height x y" of the page's light text on its
# blue (a page with BGCOLOR #3366CC and white text).
text_box() {
  local bw bh bx by tw th tx ty
  read -r bw bh bx by <<<"$(page_box "$1")"
  convert "$1" -crop "${bw}x${bh}+$bx+$by" +repage "$work/page.png"
  read -r tw th tx ty <<<"$(convert "$work/page.png" -alpha off -fuzz 25% -fill black +opaque '#FFFFFF' \
    -fill white -opaque '#FFFFFF' -trim -format '%w %h %X %Y' info: | tr -d '+')"
  echo "$tw $th $((tx + bx)) $((ty + by))"
}

# word_spans PICTURE: "left right" (window x) of each word of the page's
# light text, left to right: text columns with at most 3 empty columns
# between them belong to one word.
word_spans() {
  local w h x y
  read -r w h x y <<<"$(text_box "$1")"
  band_spans "$1" "$x" "$y" "$w" "$h"
}

# band_spans PICTURE X Y WIDTH HEIGHT: word_spans within that box of the
# picture (window coordinates).
band_spans() {
  light_text "$1" "$2" "$3" "$4" "$5" -scale "${4}x1!" | ink_runs 1 "$2" 3
}

# text_rows PICTURE: "top bottom" (window y) of each row of the page's
# light text, top to bottom: rows with at most 2 empty rows between them
# belong to one line of text.
text_rows() {
  local w h x y
  read -r w h x y <<<"$(text_box "$1")"
  light_text "$1" "$x" "$y" "$w" "$h" -scale "1x${h}!" | ink_runs 2 "$y" 2
}

# light_text PICTURE X Y WIDTH HEIGHT SCALE...: that box of the picture as
# text pixels (ImageMagick's txt: format), the light text white on black,
# scaled as asked.
light_text() {
  convert "$1" -crop "${4}x${5}+$2+$3" +repage -alpha off -fuzz 25% -fill black +opaque '#FFFFFF' \
    -fill white -opaque '#FFFFFF' -colorspace Gray "${@:6}" -depth 8 txt:-
}

# ink_runs FIELD OFFSET GAP: reads txt: pixels and prints "first last"
# (plus OFFSET) of each run of inked pixels along coordinate FIELD (1 x,
# 2 y); runs at most GAP empty pixels apart are one run.
ink_runs() {
  awk -v field="$1" -v at0="$2" -v gap="$3" '
    BEGIN { start = -1 }
    NR > 1 {
      split($1, at, ","); pos = at[field] + 0
      if ($0 ~ /gray\(0\)/) next
      if (start < 0) start = pos
      else if (pos - last > gap) { print at0 + start, at0 + last; start = pos }
      last = pos
    }
    END { if (start >= 0) print at0 + start, at0 + last }'
}

# saved_body FILE: the BODY's content of a saved page, on one line.
saved_body() {
  tr -d '\r\n' <"$1" | sed -e 's/.*<body[^>]*>//I' -e 's/<\/body>.*//I'
}

# save_again WINDOW FILE: saves the page again with Ctrl+S
# (save_with_ctrl_s). The file is left as the page last wrote it: a file
# changed on disk since would be asked about first.
save_again() {
  save_with_ctrl_s "$1" "$2"
}

# drag_pointer WINDOW X1 Y1 X2 Y2 [HOLD [KEY]]: presses the left button at
# one window point, holds it HOLD seconds (default none), moves to the
# other in steps and releases it there; KEY (ctrl) is held from the end of
# the hold until after the release.
drag_pointer() {
  local w=$1 x1=$2 y1=$3 x2=$4 y2=$5 key=${7:-} i
  xdotool mousemove --window "$w" "$x1" "$y1"
  sleep 0.2
  xdotool mousedown 1
  sleep "${6:-0.05}"
  [ -n "$key" ] && xdotool keydown "$key"
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$w" $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  [ -n "$key" ] && xdotool keyup "$key"
  sleep 0.3
}

# The program's report of its bars (VIVADOV_BAR_RECTS=$work/bars.txt):
# "COMMAND X Y WIDTH HEIGHT" per shown button, "pages X Y WIDTH HEIGHT"
# for the page area, in screen pixels, and "status TEXT" for the status
# bar's message.
# bar_report NAME: "X Y WIDTH HEIGHT" of that line, empty when absent.
bar_report() {
  grep "^$1 " "$work/bars.txt" 2>/dev/null | tail -n 1 | cut -d' ' -f2-
}
# bar_button COMMAND: "X Y" of the centre of a shown button, empty when absent.
bar_button() {
  bar_report "$1" | awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}
# click_button COMMAND: a left click in the middle of a shown button.
click_button() {
  local bx by
  read -r bx by <<<"$(bar_button "$1")"
  [ -n "$bx" ] || fail "no button $1 in $(cat "$work/bars.txt" 2>/dev/null)"
  xdotool mousemove "$bx" "$by" click 1
  park_pointer
}

# start_web_server FOLDER: serves FOLDER over HTTP on 127.0.0.1 at a free
# port (in $port); the server is a helper, ended with the test, and ends by
# itself after ten minutes (longer than any test may run, so that a slow run
# never loses it) should the test be killed.
start_web_server() {
  timeout 600 python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$1" >"$work/server.log" 2>&1 &
  helpers="$helpers $!"
  port=
  for _ in $(seq 1 100); do
    port=$(sed -n 's/.* port \([0-9][0-9]*\) .*/\1/p' "$work/server.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || fail "the test server did not start"
}

# serve_picture_page PHOTO: serves $work/site/page.htm, which shows
# logo.gif (#CC6633) and PHOTO (#3366CC, a path under $work/site), opens
# it in the program ($win) and waits until both pictures show.
serve_picture_page() {
  mkdir -p "$work/site/$(dirname "$1")"
  convert -size 60x40 xc:'#CC6633' "$work/site/logo.gif"
  convert -size 60x40 xc:'#3366CC' "$work/site/$1"
  start_web_server "$work/site"
  echo "<html><body><p><img src=\"logo.gif\"> <img src=\"$1\"></p></body></html>" >"$work/site/page.htm"
  start_program "http://127.0.0.1:$port/page.htm"
  win=$(find_window '^(.* — )?Vivadov$' 20) || fail "no main window"
  # Both pictures have arrived when both colours show.
  wait_colour "$win" '#CC6633' 0.002 >/dev/null || fail "the first picture does not show"
  wait_colour "$win" '#3366CC' 0.002 >/dev/null || fail "the second picture does not show"
}

# start_ftp_server FOLDER [OPTIONS...]: serves FOLDER over FTP on 127.0.0.1
# at a free port (in $ftp_port) to the user "vivadov", password "secret"
# (options of tests/servers/ftp_server.py may change them); the server is a
# helper, ended with the test, and ends by itself after ten minutes, as the
# web server does.
start_ftp_server() {
  local folder=$1
  shift
  /usr/bin/python3 -u "$src/tests/servers/ftp_server.py" "$folder" --lifetime 600 "$@" >"$work/ftp.log" 2>&1 &
  helpers="$helpers $!"
  ftp_port=
  for _ in $(seq 1 100); do
    ftp_port=$(sed -n 's/^port \([0-9][0-9]*\)$/\1/p' "$work/ftp.log" | head -n 1)
    [ -n "$ftp_port" ] && break
    sleep 0.1
  done
  [ -n "$ftp_port" ] || fail "the FTP test server did not start: $(cat "$work/ftp.log")"
}

# connect_ftp_site ADDRESS USER PASSWORD: types the log-in into the
# Connect to FTP Site dialog that opens now (its address box has the
# focus) and waits until it has connected and gone.
connect_ftp_site() {
  local connect
  connect=$(find_window '^Connect to FTP Site$' 10) || fail "Connect to FTP Site did not open at once"
  xdotool windowactivate --sync "$connect" 2>/dev/null
  xdotool type --delay 30 "$1"
  xdotool key --clearmodifiers Tab
  xdotool type --delay 30 "$2"
  xdotool key --clearmodifiers Tab
  xdotool type --delay 30 "$3"
  xdotool key --clearmodifiers Return
  wait_window_gone '^Connect to FTP Site$' 30 || fail "Connect to FTP Site is still open"
  park_pointer
}

# The controls of an open dialog, as the program reports them to the file
# VIVADOV_DIALOG_RECTS names ($work/dialog.txt in the scripts).
# dialog_control ID: "X Y" of the centre of a shown control of the open
# dialog, empty when absent.
dialog_control() {
  grep "^$1 " "$work/dialog.txt" 2>/dev/null | tail -n 1 | awk '{ print $2 + int($4 / 2), $3 + int($5 / 2) }'
}
dialog_control_shown() { [ -n "$(dialog_control "$1")" ]; }
click_at() {
  xdotool mousemove "$1" "$2" click 1
}
click_control() {
  local cx cy
  read -r cx cy <<<"$(dialog_control "$1")"
  [ -n "$cx" ] || fail "no control $1 in $(cat "$work/dialog.txt" 2>/dev/null)"
  click_at "$cx" "$cy"
}
# choose_first_row LIST: only the first row of the open dialog's list box
# LIST chosen: a click below the rows chooses none and focuses the list,
# Home chooses the first row.
choose_first_row() {
  local lx ly lw lh
  read -r lx ly lw lh <<<"$(grep "^$1 " "$work/dialog.txt" | tail -n 1 | cut -d' ' -f2-)"
  click_at $((lx + lw / 2)) $((ly + lh - 8))
  sleep 0.3
  xdotool key Home
  sleep 0.3
}

# replace_field ID TEXT: replaces the text of the open dialog's field.
replace_field() {
  click_control "$1"
  xdotool key --clearmodifiers ctrl+a BackSpace
  [ -n "$2" ] && xdotool type --delay 30 "$2"
}
# press_control ID: presses a button of the open dialog; the next dialog
# reports itself afresh.
press_control() {
  local bx by
  read -r bx by <<<"$(dialog_control "$1")"
  [ -n "$bx" ] || fail "no control $1 in $(cat "$work/dialog.txt" 2>/dev/null)"
  rm -f "$work/dialog.txt"
  click_at "$bx" "$by"
  park_pointer
}
# wait_until_print SECONDS COMMAND...: waits until the command succeeds and
# prints what it printed.
wait_until_print() {
  local end=$((SECONDS + $1)) out
  shift
  until out=$("$@"); do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
  echo "$out"
}
# message_box: the program's message box (it carries the program's name).
message_box() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^(.* — )?Vivadov$' 2>/dev/null); do
    [ "$w" != "$win" ] && { echo "$w"; return 0; }
  done
  return 1
}
message_gone() { ! xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -qx "$1"; }
# answer_message KEY TEXT: waits for a message box and presses KEY in it.
answer_message() {
  local msg
  msg=$(wait_until_print 30 message_box) || fail "no message box: $2"
  sleep 0.3
  press "$msg" "$1"
  wait_until 10 message_gone "$msg" || fail "the message box stays: $2"
}

# Items of an open dialog's tree, as the report lists them.
# tree_item TREE NAME: "X Y" of the centre of a shown item of the tree with
# control id TREE, NAME its labels from the top joined by '|'.
tree_item() { dialog_control "tree:$1:$2"; }
tree_item_shown() { [ -n "$(tree_item "$1" "$2")" ]; }
# click_item TREE NAME [double]: clicks the item (twice: opens a folder).
click_item() {
  local x y
  read -r x y <<<"$(tree_item "$1" "$2")"
  [ -n "$x" ] || fail "no item $2 in tree $1: $(grep "^tree:$1:" "$work/dialog.txt" 2>/dev/null)"
  if [ -n "${3:-}" ]; then
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 100 1
  else
    xdotool mousemove "$x" "$y" click 1
  fi
}
open_item() { click_item "$1" "$2" double; }
# wait_item TREE NAME: waits until the item shows.
wait_item() {
  wait_until 20 tree_item_shown "$1" "$2" || fail "tree $1 shows no $2: $(grep "^tree:$1:" "$work/dialog.txt" 2>/dev/null)"
}

# screen_box COLOUR: "width height x y" of what has that colour on the
# whole screen (a palette's cell, once the palette shows).
screen_box() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -alpha off -fill black +opaque "$1" -fill white \
    -opaque "$1" -trim -format '%w %h %X %Y' info: | tr -d '+'
}

# click_palette_cell COLOUR: waits until a colour palette's cell of that
# colour shows on the screen and clicks its middle; cell keeps its box as
# screen_box gives it.
click_palette_cell() {
  local w h x y
  palette_cell_shown() {
    read -r w h x y <<<"$(screen_box "$1")"
    [ "${w:-0}" -gt 4 ] && [ "${w:-0}" -lt 60 ]
  }
  wait_until 10 palette_cell_shown "$1" || fail "no $1 palette cell on the screen (${w:-?}x${h:-?})"
  cell="$w $h $x $y"
  click_at $((x + w / 2)) $((y + h / 2))
}

# define_style_rule NAME BUTTON COLOUR: Format > Style Sheet > Define...,
# NAME typed on the Name page, Alt+C, then the COLOUR cell of the palette of
# the Colors page's BUTTON (1998 background, 1999 text), and OK; the style
# editor (sheet) is gone when it returns.
define_style_rule() {
  rm -f "$work/dialog.txt"
  submenu_choose "$win" Format "Style Sheet" "Define..."
  sheet=$(find_window '^Style Sheet$' 10) || fail "no Style Sheet sheet after Define..."
  wait_until 10 dialog_control_shown 2222 || fail "the sheet does not show its Name page"
  click_control 2222
  xdotool type --delay 60 "$1"
  press "$sheet" alt+c
  wait_until 10 dialog_control_shown "$2" || fail "Alt+C does not show the Colors page"
  click_control "$2"
  click_palette_cell "$3"
  park_pointer
  wait_until 10 dialog_control_shown 5100 || fail "the sheet reports no OK button"
  click_control 5100 # OK (the toolkit's id)
  park_pointer
  wait_window_gone '^Style Sheet$' || fail "the sheet is still open after OK"
}

# browser_check PAGE [EXPRESSION]: opens a copy of the saved PAGE (beside
# it, so that its links resolve alike) in headless Chromium and prints one
# line per picture: "img SRC NATURALWIDTH" for each IMG and "bg URL
# NATURALWIDTH" for each background picture an element shows (0: it did
# not load), then "js RESULT" with the value of the JavaScript EXPRESSION.
browser_check() {
  local probe profile
  command -v chromium >/dev/null || fail "chromium is not installed: run tools/install-deps.sh"
  probe="$(dirname "$1")/probe-$(basename "$1")"
  profile=$(mktemp -d)
  {
    cat "$1"
    cat <<'PROBE'
<script>
window.addEventListener('load', function () {
  var out = [], urls = [], pending = 0;
  function finish() {
    var pre = document.createElement('pre');
    pre.id = 'vivadov-check';
    pre.textContent = out.join('|');
    document.body.appendChild(pre);
  }
  Array.prototype.forEach.call(document.images, function (i) {
    out.push('img ' + i.getAttribute('src') + ' ' + i.naturalWidth);
  });
  Array.prototype.forEach.call(document.querySelectorAll('*'), function (e) {
    var m = getComputedStyle(e).backgroundImage.match(/url\("?([^")]*)"?\)/);
    if (m && urls.indexOf(m[1]) < 0) urls.push(m[1]);
  });
  try { out.push('js ' + eval(document.documentElement.getAttribute('data-check') || '""')); }
  catch (e) { out.push('js error ' + e); }
  urls.forEach(function (u) {
    pending++;
    var im = new Image();
    im.onload = im.onerror = function () {
      out.push('bg ' + u.slice(0, 80) + ' ' + im.naturalWidth);
      if (!--pending) finish();
    };
    im.src = u;
  });
  if (!pending) finish();
});
</script>
PROBE
  } >"$probe"
  # The expression rides on the root element, out of the shell's quoting.
  [ -n "${2:-}" ] && python3 - "$probe" "$2" <<'PY'
import sys
path, expr = sys.argv[1], sys.argv[2]
text = open(path, encoding='utf-8', errors='surrogateescape').read()
attr = expr.replace('&', '&amp;').replace('"', '&quot;')
text = '<html data-check="%s">' % attr + text if '<html' not in text.lower() else \
    text.replace(text[text.lower().index('<html'):text.lower().index('<html') + 5], '<html data-check="%s"' % attr, 1)
open(path, 'w', encoding='utf-8', errors='surrogateescape').write(text)
PY
  timeout 90 chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --allow-file-access-from-files --user-data-dir="$profile" --virtual-time-budget=10000 \
    --dump-dom "file://$probe" 2>/dev/null | tr -d '\r\n' |
    sed -n 's|.*<pre id="vivadov-check">\(.*\)</pre>.*|\1|p' | tr '|' '\n'
  rm -rf "$probe" "$profile"
}
