#!/usr/bin/env bash
# Installs what is missing, checks the code's format and the translations, builds, checks the
# Debian package, runs a bounded fuzzing run when clang is present, then every test (unit,
# widget, end-to-end) through CTest.
# KELPY_FUZZ_SECONDS sets the fuzzing time (60 by default); 0 skips the fuzz build and run.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-format.sh
scripts/check-translations.py
scripts/build.sh
scripts/check-package.sh
fuzz_seconds="${KELPY_FUZZ_SECONDS:-60}"
if [ "$fuzz_seconds" != 0 ] && command -v clang++ >/dev/null 2>&1 &&
  ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  scripts/fuzz.sh "$fuzz_seconds"
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
