#!/usr/bin/env bash
# Configures and builds Vivadov in build/ (or $VIVADOV_BUILD_DIR).
# VIVADOV_DEBUG_INFO=0 builds without debug information (the test command
# in CI); VIVADOV_TARGETS names the targets to build (default: all).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIVADOV_BUILD_DIR:-$root/build}
jobs=${VIVADOV_JOBS:-$(nproc)}
gen=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && gen=(-G Ninja)
# Paths inside the checkout are hashed relative to it, so that a compiler
# cache serves every checkout and worktree alike; the precompiled headers
# are cached too.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
debug=ON
[ "${VIVADOV_DEBUG_INFO:-1}" = 0 ] && debug=OFF
start=$(date +%s)
cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVIVADOV_DEBUG_INFO=$debug ${VIVADOV_CMAKE_ARGS:-} >/dev/null
targets=()
for t in ${VIVADOV_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
echo "build time: $(( $(date +%s) - start )) s"
