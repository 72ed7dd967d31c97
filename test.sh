#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests under Xvfb).
set -eu
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
build=${VIVADOV_BUILD_DIR:-$root/build}
cd "$build"
# -noreset: the server stays up between tests (a reset while no test is
# connected would refuse the next test's connection for a moment).
exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -noreset" \
  ctest --output-on-failure -j "${VIVADOV_TEST_JOBS:-$(nproc)}" "$@"
