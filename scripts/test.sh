#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build, then the same tests under the
# address and undefined-behaviour sanitizers (the soak among them), then the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done
# Each fuzzer replays its kept regression inputs, then fuzzes FUZZ_SECONDS (15 unless set) from
# its seed corpus; FUZZ_SECONDS=3600 is the long setting.
echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
echo "== fuzzing"
tests/fuzz/run.sh build-fuzz "${FUZZ_SECONDS:-15}"
