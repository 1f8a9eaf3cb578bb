#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build, then the same tests under the
# address and undefined-behaviour sanitizers (the soak among them), the web build in a phone's
# browser, then the fuzzers.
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
# The web build packs the content the default build made; its libraries are built once per
# machine, into ~/.cache/lumivara-web.
echo "== web build"
scripts/web/build_deps.sh
cmake --preset web >/dev/null
cmake --build --preset web
echo "== browser test"
node --test web/test/serve_test.mjs
node web/test/browser_test.mjs build-web/web build-web/browser-test
# Each fuzzer replays its kept regression inputs, then fuzzes FUZZ_SECONDS (15 unless set) from
# its seed corpus; FUZZ_SECONDS=3600 is the long setting.
echo "== fuzz build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
echo "== fuzzing"
tests/fuzz/run.sh build-fuzz "${FUZZ_SECONDS:-15}"
