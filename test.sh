#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (unit, widget, end-to-end),
# then a bounded fuzzing run when clang is present.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
if command -v clang++ >/dev/null 2>&1 && [ -d fuzz ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  scripts/fuzz.sh "${KELPY_FUZZ_SECONDS:-60}"
fi
