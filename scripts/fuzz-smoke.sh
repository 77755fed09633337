#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while on the
# test fixtures as seeds. Skipped, with a note, when clang or its fuzzer
# runtime is missing.
#   scripts/fuzz-smoke.sh [seconds per target, default 30] [build folder, default build-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="${2:-build-fuzz}"
if ! command -v clang++ >/dev/null || ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
  echo "fuzz-smoke: no clang with libFuzzer here; skipped."
  exit 0
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DKAVRA_BUILD_FUZZ=ON \
  -DKAVRA_BUILD_TESTS=OFF -DKAVRA_BUILD_BENCH=OFF -DKAVRA_AREAS="common;kavra" -DKAVRA_DOMAINS="launch;emulators;resources;media;import;online" >/dev/null
cmake --build "$build" --target kavra_fuzz_targets
export UBSAN_OPTIONS="suppressions=$PWD/fuzz/ubsan.supp${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
for target in "$build"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name="$(basename "$target")"
  seeds="fuzz/seeds/${name#fuzz_}"
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  dictionary=fuzz/numbers.dict
  [ "$name" = fuzz_online_answers ] && dictionary=fuzz/json.dict
  echo "fuzz-smoke: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="$dictionary" "$corpus" \
    2>"$build/$name.log" || { tail -40 "$build/$name.log"; exit 1; }
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build/$name.log" | tail -2 || true
done
