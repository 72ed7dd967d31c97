#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor: ./run.sh [PAGE]
set -eu
root=$(cd "$(dirname "$0")" && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
exec "${VIVADOV_BUILD_DIR:-$root/build}/bin/vivadov" "$@"
