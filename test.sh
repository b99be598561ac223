#!/usr/bin/env bash
# Installs what is missing, builds, runs a bounded fuzzing run when clang is present, then
# every test (unit, widget, end-to-end) through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh
if command -v clang++ >/dev/null 2>&1 && ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  scripts/fuzz.sh "${KELPY_FUZZ_SECONDS:-60}"
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
