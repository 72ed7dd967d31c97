#!/usr/bin/env bash
# Whole-process time and peak memory of `pagetool roundtrip` against
# `xmllint --html --output` reading and writing the same generated page: the
# bodies of many real pages (the Debian documentation the corpus check uses)
# joined into one page of about SIZE_MB megabytes. Not a test: it prints the
# figures of each run side by side, the best of each, and the ratios.
#
# Usage: bench/roundtrip_vs_xmllint.sh [BUILD_DIR] [RUNS] [SIZE_MB]
#   BUILD_DIR  a Release build holding bin/pagetool (default build-rel:
#              cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release
#              && cmake --build build-rel --target pagetool)
#   RUNS       runs of each program (default 5)
#   SIZE_MB    size of the generated page (default 5)
set -eu
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build-rel}
runs=${2:-5}
size_mb=${3:-5}
tool="$build/bin/pagetool"
[ -x "$tool" ] || { echo "no $tool: build pagetool in a Release build first"; exit 1; }
for need in /usr/bin/time xmllint; do
  command -v "$need" >/dev/null || { echo "missing $need: run tools/install-deps.sh"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
page="$work/joined.html"

# The page: every body of the documentation pages in turn (as UTF-8), until
# the page has its size.
/usr/bin/python3 - "$page" "$size_mb" <<'EOF'
import os, re, sys
out, size = sys.argv[1], int(float(sys.argv[2]) * 1024 * 1024)
roots = ["/usr/share/doc/libxml2-doc", "/usr/share/doc/bash-doc", "/usr/share/doc/docutils-doc",
         "/usr/share/doc/xfig/html", "/usr/share/doc/htdig-doc/html", "/usr/share/httrack/html"]
bodies = []
for root in roots:
    for folder, _dirs, files in sorted(os.walk(root, followlinks=True)):
        for name in sorted(files):
            if not name.lower().endswith((".htm", ".html")):
                continue
            data = open(os.path.join(folder, name), "rb").read()
            charset = re.search(rb"charset=[\"']?([-\w]+)", data[:2048], re.I)
            try:
                text = data.decode(charset.group(1).decode() if charset else "utf-8")
            except (LookupError, UnicodeDecodeError):
                text = data.decode("latin-1")
            body = re.search(r"<body[^>]*>(.*?)(?:</body>|$)", text, re.I | re.S)
            if body and body.group(1).strip():
                bodies.append(body.group(1))
if not bodies:
    sys.exit("no documentation pages found: run tools/install-deps.sh")
parts, total, i = [], 0, 0
while total < size:
    parts.append(bodies[i % len(bodies)])
    total += len(parts[-1].encode("utf-8"))
    i += 1
with open(out, "w", encoding="utf-8") as f:
    f.write('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\n<html><head>'
            '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">'
            "<title>Joined pages</title></head><body>\n")
    f.write("\n".join(parts))
    f.write("\n</body></html>\n")
print("page: %.1f MB from %d bodies (%d distinct)" % (os.path.getsize(out) / 1048576, len(parts),
                                                      min(len(parts), len(bodies))))
EOF

# Runs a command under /usr/bin/time -v; prints "wall-seconds cpu-seconds
# kilobytes" (CPU: user and system time, steadier on a busy machine).
measure() {
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1 || true
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
                                          for (i = 1; i <= n; i++) s = s * 60 + t[i] }
              /User time|System time/ { cpu += $2 }
              /Maximum resident set size/ { kb = $2 }
              END { printf "%.3f %.3f %d\n", s, cpu, kb }' "$work/time.txt"
}

# The smaller of a best figure so far (empty at first) and a new one.
best() { if [ -z "$1" ] || awk -v a="$1" -v b="$2" 'BEGIN { exit !(b < a) }'; then echo "$2"; else echo "$1"; fi; }

# The machine's load goes with the figures (other builds slow both programs).
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-5s %30s %30s\n' run "pagetool wall s / cpu s / MB" "xmllint wall s / cpu s / MB"
for v in p_s p_c p_kb x_s x_c x_kb; do eval "best_$v="; done
for run in $(seq 1 "$runs"); do
  rm -f "$work/out-p.html" "$work/out-x.html"
  read -r p_s p_c p_kb < <(measure "$tool" roundtrip "$page" "$work/out-p.html")
  read -r x_s x_c x_kb < <(measure xmllint --html --output "$work/out-x.html" "$page")
  [ -s "$work/out-p.html" ] || { echo "pagetool wrote nothing"; exit 1; }
  [ -s "$work/out-x.html" ] || { echo "xmllint wrote nothing"; exit 1; }
  awk -v r="$run" -v ps="$p_s" -v pc="$p_c" -v pk="$p_kb" -v xs="$x_s" -v xc="$x_c" -v xk="$x_kb" \
    'BEGIN { printf "%-5s %12.3f / %6.3f / %6.1f %12.3f / %6.3f / %6.1f\n", r, ps, pc, pk / 1024, xs, xc, xk / 1024 }'
  for v in p_s p_c p_kb x_s x_c x_kb; do eval "best_$v=\$(best \"\$best_$v\" \"\$$v\")"; done
done
awk -v ps="$best_p_s" -v pc="$best_p_c" -v pk="$best_p_kb" -v xs="$best_x_s" -v xc="$best_x_c" -v xk="$best_x_kb" 'BEGIN {
  printf "best  %12.3f / %6.3f / %6.1f %12.3f / %6.3f / %6.1f\n", ps, pc, pk / 1024, xs, xc, xk / 1024
  printf "pagetool / xmllint: wall time %.2f, CPU time %.2f, peak memory %.2f\n", ps / xs, pc / xc, pk / xk }'
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
