#!/usr/bin/env bash
# Paints PAGE as Vivadov lays it out ("pagetool render") and as headless
# Chromium does, both WIDTH pixels wide, and writes the two side by side
# (ours left, Chromium's right, each under a caption) as OUT.png.
# A developer tool for comparing layouts by eye, not a test.
#
# Needs a built tree (tools/build.sh), Debian's chromium and ImageMagick.
# Long pages are painted whole up to MAX_HEIGHT pixels (default 30000);
# ImageMagick's own height limit is raised for the run. PAGETOOL names
# another pagetool (an earlier build's, for a before and after).
set -eu
if [ $# -ne 3 ]; then
    echo "usage: $0 PAGE WIDTH OUT.png" >&2
    exit 2
fi
page=$(realpath "$1")
width=$2
out=$3
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIVADOV_BUILD_DIR:-$root/build}
max_height=${MAX_HEIGHT:-30000}
pagetool=${PAGETOOL:-$(find "$build" -name pagetool -type f -perm -u+x | head -n 1)}
chromium=$(command -v chromium || command -v chromium-browser || true)
magick=/usr/bin/convert
[ -x "$magick" ] || magick=$(command -v convert)
[ -n "$pagetool" ] || { echo "no pagetool under $build: build first" >&2; exit 1; }
[ -n "$chromium" ] || { echo "no chromium: apt-get install chromium" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ImageMagick's policy caps pictures at 16K pixels high; a local policy
# raises the caps for this run only, with room for the captions above the
# tallest paintings.
magick_height=$((max_height + 100))
mkdir -p "$work/magick"
cat >"$work/magick/policy.xml" <<EOF
<policymap>
  <policy domain="resource" name="height" value="${magick_height}"/>
  <policy domain="resource" name="width" value="16KP"/>
  <policy domain="resource" name="area" value="1GP"/>
  <policy domain="resource" name="memory" value="2GiB"/>
  <policy domain="resource" name="disk" value="4GiB"/>
</policymap>
EOF
export MAGICK_CONFIGURE_PATH="$work/magick"
im() { "$magick" -limit height "$magick_height" -limit area 1GP "$@"; }
identify_size() { "$(dirname "$magick")/identify" -format '%wx%h' "$1"; }

# Ours.
xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" "$pagetool" render "$page" "$width" "$work/ours.png" >/dev/null

# Chromium's: first measure the page's height at this width, then paint
# that much (a screenshot shows only the window). The height comes from a
# copy of the page that reports it when loaded; a BASE keeps its links
# pointing where the page's own do, and its DOCTYPE stays first.
python3 - "$page" >"$work/measure.html" <<'PY'
import os, re, sys
page = sys.argv[1]
data = open(page, "rb").read()
base = ('<base href="file://%s/">' % os.path.dirname(page)).encode()
doctype = re.match(rb"(\s*<!DOCTYPE[^>]*>)", data, re.I)
cut = doctype.end() if doctype else 0
script = (b'<script>window.addEventListener("load", function () { var d = document;'
          b' d.documentElement.setAttribute("data-h", "H" + Math.max(d.documentElement.scrollHeight,'
          b' d.body ? d.body.scrollHeight : 0)); });</script>')
sys.stdout.buffer.write(data[:cut] + base + data[cut:] + script)
PY
height=$(timeout 120 "$chromium" --headless=new --no-sandbox --disable-gpu --hide-scrollbars \
    --force-device-scale-factor=1 --window-size="$width,1000" --virtual-time-budget=3000 \
    --dump-dom "file://$work/measure.html" 2>/dev/null | sed -n 's/.*data-h="H\([0-9]*\)".*/\1/p' | head -n 1)
[ -n "$height" ] && [ "$height" -gt 0 ] || height=2000
[ "$height" -le "$max_height" ] || height=$max_height
timeout 300 "$chromium" --headless=new --no-sandbox --disable-gpu --hide-scrollbars \
    --force-device-scale-factor=1 --window-size="$width,$height" \
    --screenshot="$work/chromium.png" "file://$page" >/dev/null 2>&1

# Both paintings made as tall as the taller one (white below the shorter),
# so that the two columns end together.
ours_size=$(identify_size "$work/ours.png")
chromium_size=$(identify_size "$work/chromium.png")
tallest=$(( ${ours_size#*x} > ${chromium_size#*x} ? ${ours_size#*x} : ${chromium_size#*x} ))
for picture in ours chromium; do
    im "$work/$picture.png" -background white -gravity north -extent "${width}x$tallest" "$work/$picture.png"
done

# Side by side, each under a caption, on white, tops aligned.
im "$work/ours.png" -background white -gravity north -splice 0x24 \
    -font DejaVu-Sans -pointsize 14 -annotate +0+4 "Vivadov (pagetool render, $width px)" "$work/a.png"
im "$work/chromium.png" -background white -gravity north -splice 0x24 \
    -font DejaVu-Sans -pointsize 14 -annotate +0+4 "Chromium (headless, $width px)" "$work/b.png"
im "$work/a.png" "$work/b.png" -background '#888888' -splice 0x0 -gravity north +smush 8 \
    -background white -flatten "$out"
echo "$out: ours $ours_size, chromium $chromium_size, both shown ${width}x$tallest"
