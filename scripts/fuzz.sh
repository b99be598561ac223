#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/fuzz_*.cpp) with clang, ASan and UBSan into
# build-fuzz/ and runs each for its share of the given seconds (default 60), starting from
# its seed corpus fuzz/corpus/<name without "fuzz_">/. Exits non-zero when a target finds
# a crash, a leak, undefined behaviour, a hang or a peak above 512 MB of memory; the input
# is kept in build-fuzz/artifacts/.
# 0 seconds builds and runs nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build-fuzz
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "fuzz: the time must be a whole number of seconds, not '$seconds'" >&2
  exit 2
fi
if [ "$seconds" -eq 0 ]; then
  echo "fuzz: skipped (0 seconds)"
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DKELPY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for src in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$src" .cpp)")
done
cmake --build "$build" --target "${targets[@]}" -j2

share=$(( seconds / ${#targets[@]} ))
[ "$share" -ge 1 ] || share=1
mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  work="$build/corpus/$name" # new inputs go here, the seeds stay as committed
  mkdir -p "$work"
  corpora=("$work")
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")
  echo "fuzz: $target for ${share}s"
  log="$build/$target.log"
  if "$build/fuzz/$target" -max_total_time="$share" -timeout=10 -rss_limit_mb=512 \
      -max_len=32768 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "${corpora[@]}" >"$log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" |
      sed "s/^/fuzz: $target /" || true
  else
    tail -n 60 "$log" >&2
    echo "fuzz: $target found a problem; the input is in $build/artifacts/" >&2
    status=1
  fi
done
exit "$status"
