#!/usr/bin/env bash
# The window on a machine without a sound device: the app says so in one line on stderr and goes
# on silently; the audio library's own lines (ALSA's "ALSA lib ...") never reach the terminal.
# Each case points SDL at an audio driver that cannot open, the last at one that can (no line
# about a missing device then). Where no X server can start, the test says why and passes.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
content="$here/../fixtures/window"
skip() { echo "SKIP: $*"; exit 0; }
failures=0
fail() {
    echo "FAIL: $1: $2"
    sed 's/^/  stderr: /' "$work/$1.err"
    failures=$((failures + 1))
}

command -v Xvfb >/dev/null || skip "Xvfb is not installed (scripts/packages.txt lists it)"

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

eventually() {
    local i
    for i in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1000x1400x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
eventually test -s "$work/display" || skip "Xvfb could not start: $(tail -1 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
# D-Bus and the X server's GL driver keep allocations at exit that are not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# name | environment for the run | the one line about sound expected on stderr (a pattern),
# or "none" where the device opens
cases=(
    "alsa-without-configuration|SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null|^lumivara: no sound device \(ALSA: .*\); going on without sound$"
    "unknown-driver|SDL_AUDIODRIVER=no_such_driver|^lumivara: no sound device \(no audio driver: .*\); going on without sound$"
    "unwritable-disk-file|SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/folder/out.raw|^lumivara: no sound device \(.*nonexistent.*\); going on without sound$"
    "dummy-device-opens|SDL_AUDIODRIVER=dummy|none"
)

run=0
for row in "${cases[@]}"; do
    run=$((run + 1))
    IFS='|' read -r name environment expected <<<"$row"
    err="$work/$name.err"
    # shellcheck disable=SC2086 # the environment column is words by design
    env $environment "$bin" --content "$content" --store "$work/store-$run" 2>"$err" &
    app_pid=$!
    # The window's first frame comes before the device is asked for; its answer follows.
    if [[ $expected == none ]]; then
        eventually grep -q 'sound: audio device open' "$err" || fail "$name" "the device did not open"
    else
        eventually grep -q 'going on without sound' "$err" || fail "$name" "no line about the device"
    fi
    sleep 0.5  # anything the library would print late comes within this
    if ! kill -0 "$app_pid" 2>/dev/null; then
        fail "$name" "the app did not go on running"
    fi
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
    about_sound=$(grep -ciE 'sound|audio|alsa' "$err")
    if grep -q 'ALSA lib' "$err"; then
        fail "$name" "the audio library's own lines reached stderr"
    fi
    if [[ $expected == none ]]; then
        grep -q 'no sound device' "$err" && fail "$name" "a missing device reported where it opened"
    elif [[ $about_sound -ne 1 ]]; then
        fail "$name" "$about_sound lines about sound on stderr, not one"
    elif ! grep -iE 'sound|audio|alsa' "$err" | grep -qE "$expected"; then
        fail "$name" "the line about sound is not the expected one"
    fi
done

[[ $failures -eq 0 ]] || exit 1
echo "PASS: ${#cases[@]} audio drivers"
