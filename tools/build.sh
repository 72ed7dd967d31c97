#!/usr/bin/env bash
# Configures and builds Vivadov in build/ (or $VIVADOV_BUILD_DIR).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIVADOV_BUILD_DIR:-$root/build}
jobs=${VIVADOV_JOBS:-$(nproc)}
gen=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && gen=(-G Ninja)
start=$(date +%s)
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VIVADOV_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
echo "build time: $(( $(date +%s) - start )) s"
