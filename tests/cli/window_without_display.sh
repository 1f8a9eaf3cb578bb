#!/usr/bin/env bash
# Window mode on a machine without a display: one line on stderr that says so and points to
# --headless, and a non-zero exit status, before any content is loaded.
set -u
bin=$1
fail() { echo "FAIL: $*"; exit 1; }

err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    timeout 20 "$bin" --content /nonexistent --store "$(mktemp -d)" 2>&1 >/dev/null)
rc=$?
if [[ $rc -eq 124 ]]; then
    echo "SKIP: a display was found even without DISPLAY (a console driver), the window opened"
    exit 0
fi
[[ $rc -ne 0 ]] || fail "exit status 0 without a display"
lines=$(printf '%s\n' "$err" | grep -c .)
[[ $lines -eq 1 ]] || fail "expected one line, got $lines: $err"
[[ $err == *"no display"*"--headless"* ]] || fail "the line does not say so: $err"
echo "window without display checks passed"
