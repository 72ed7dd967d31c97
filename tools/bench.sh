#!/usr/bin/env bash
# Builds the benchmarks in a Release folder of their own and runs each once
# (or the ones named), printing every figure beside its bound and "over"
# where a figure misses it. Exits non-zero when a figure is over its bound
# or a benchmark fails.
#
# Usage: tools/bench.sh [NAME...]     e.g. tools/bench.sh bench_typing_gui
#   VIVADOV_BENCH_DIR  the build folder (default build-bench)
#   VIVADOV_JOBS       build jobs (default: the number of processors)
#   VIVADOV_BENCH_ARGS further arguments for every benchmark program
#
# A benchmark states a bound by a counter NAME_bound beside the counter
# NAME it bounds (SetBoundedCounter in bench/BenchSupport.h); the counter
# real_time_ms_bound bounds the run's own time in milliseconds. Benchmarks
# of windows run under Xvfb, as the tests do.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIVADOV_BENCH_DIR:-$root/build-bench}
jobs=${VIVADOV_JOBS:-$(nproc)}

all=()
for f in "$root"/bench/bench_*.cpp; do all+=("$(basename "$f" .cpp)"); done
names=("$@")
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")
for n in "${names[@]}"; do
  [ -f "$root/bench/$n.cpp" ] || { echo "no benchmark $n (bench/$n.cpp)"; exit 2; }
done

gen=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && gen=(-G Ninja)
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release -DVIVADOV_BENCH=ON \
  -DVIVADOV_DEBUG_INFO=OFF >/dev/null || exit 2
targets=()
for n in "${names[@]}"; do targets+=(--target "$n"); done
cmake --build "$build" -j "$jobs" "${targets[@]}" || exit 2

# Benchmarks that open windows (those bench/CMakeLists.txt links with the
# toolkit).
needs_display() {
  case "$1" in
    *_gui | bench_open_paint | bench_source_view | bench_frameset_sash | bench_window_growth) return 0 ;;
  esac
  return 1
}

out="$build/bench-results"
mkdir -p "$out"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
status=0
for n in "${names[@]}"; do
  echo "== $n"
  rm -f "$out/$n.json"
  run=("$build/bench/$n" --benchmark_out="$out/$n.json" --benchmark_out_format=json ${VIVADOV_BENCH_ARGS:-})
  if needs_display "$n"; then
    run=(xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" "${run[@]}")
  fi
  (cd "$out" && "${run[@]}") >"$out/$n.log" 2>&1
  rc=$?
  if [ $rc -ne 0 ] || [ ! -s "$out/$n.json" ]; then
    echo "   failed (exit $rc); its output:"
    sed 's/^/   | /' "$out/$n.log" | tail -n 30
    status=1
    continue
  fi
  python3 - "$out/$n.json" <<'EOF' || status=1
import json, sys
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}
over = 0
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    print("   %s" % b["name"])
    if b.get("error_occurred") or b.get("error_message"):
        print("      error: %s" % b.get("error_message", ""))
        over += 1
        continue
    figures = {k: v for k, v in b.items() if isinstance(v, (int, float)) and not isinstance(v, bool)}
    figures["real_time_ms"] = b["real_time"] * to_ms.get(b.get("time_unit", "ns"), 1e-6)
    shown = ["real_time_ms"] + sorted(k for k in figures if k not in
             ("real_time_ms", "real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
              "threads", "family_index", "per_family_instance_index") and not k.endswith("_bound"))
    for k in shown:
        bound = figures.get(k + "_bound")
        if bound is None:
            print("      %-28s %12.4g" % (k, figures[k]))
        else:
            miss = figures[k] > bound
            over += miss
            print("      %-28s %12.4g  <= %-10.4g%s" % (k, figures[k], bound, "  over" if miss else ""))
sys.exit(1 if over else 0)
EOF
done
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
[ $status -eq 0 ] && echo "every figure within its bound" || echo "some figures are over their bounds or a benchmark failed"
exit $status
