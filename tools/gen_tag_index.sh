#!/usr/bin/env bash
# Writes data/TagIndex.TBL, the source editor's auto-completion index, from
# the program's tag table and the attribute rows of its element classes.
# The test that checks the file against the tables writes it when asked;
# build first (tools/build.sh).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VIVADOV_BUILD_DIR:-$root/build}
VIVADOV_WRITE_TAG_INDEX="$root/data/TagIndex.TBL" \
    "$build/tests/core_tests" --gtest_filter='AutoListTagIndex.FileIsWhatTheTablesMakeAndParses' >/dev/null || true
"$build/tests/core_tests" --gtest_filter='AutoListTagIndex.*'
