#!/usr/bin/env bash
# The headless binary: a bad line is one error: line and exit status 1, a good script exits 0,
# and a broken content library stops the app before it starts.
set -u
bin=$1
fail() { echo "FAIL: $*"; exit 1; }

out=$(echo frobnicate | "$bin" --headless --script - 2>/dev/null); rc=$?
[[ $rc -eq 1 ]] || fail "frobnicate: exit $rc, expected 1"
[[ $out == error:* ]] || fail "frobnicate: printed '$out'"

echo "wait 1000" | "$bin" --headless --script - >/dev/null 2>&1; rc=$?
[[ $rc -eq 0 ]] || fail "wait 1000: exit $rc, expected 0"

broken=$(mktemp -d)
trap 'rm -rf "$broken"' EXIT
mkdir -p "$broken/library"
printf 'symbol Lumivara frames=2\n  label 3 main\nend\n' > "$broken/library/shell.lib"
err=$(echo "wait 10" | "$bin" --headless --content "$broken" --script - 2>&1 >/dev/null); rc=$?
[[ $rc -ne 0 ]] || fail "broken library: exit 0"
[[ $err == *"shell.lib:2: symbol Lumivara:"*"out of range"* ]] || fail "broken library: said '$err'"

"$bin" --headless --bogus >/dev/null 2>&1 && fail "unknown argument accepted"
echo "headless script checks passed"
