#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build: first the inputs kept in regressions/NAME (each must pass),
# then SECONDS of fuzzing (default 20) from corpus/NAME into a scratch copy, so the kept corpus
# only changes by hand. A crash leaves its input in regressions/NAME to be kept there, and fails.
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$1
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for fuzzer in "$build"/tests/fuzz/fuzz_*; do
  name=${fuzzer##*/fuzz_}
  regressions=$here/regressions/$name
  mkdir -p "$work/$name" "$regressions"
  if compgen -G "$regressions/*" > /dev/null; then
    "$fuzzer" -runs=1 "$regressions"/* > "$work/$name.regressions.log" 2>&1 ||
      { echo "fuzz $name: a kept regression input fails:"; tail -30 "$work/$name.regressions.log"; status=1; continue; }
  fi
  if "$fuzzer" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$regressions/" "$work/$name" "$here/corpus/$name" \
       > "$work/$name.log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$')
    echo "fuzz $name: $runs inputs in $seconds s, no fault"
  else
    echo "fuzz $name: FAULT (input kept in tests/fuzz/regressions/$name):"
    tail -40 "$work/$name.log"
    status=1
  fi
done
exit $status
