#!/usr/bin/env bash
# The window puts its picture, drawn on the CPU, straight into the window's own surface: under a
# virtual X server the running app has no GL library mapped (libGL, libGLX, libEGL, Mesa's DRI
# drivers, libgallium, libLLVM), which an SDL renderer would load. Where no X server can start,
# the test says why and passes.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
content="$here/../fixtures/window"
skip() { echo "SKIP: $*"; exit 0; }
fail() {
    echo "FAIL: $*"
    [[ -f $work/log ]] && sed 's/^/  log: /' "$work/log"
    exit 1
}

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/packages.txt lists it)"
done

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
    for i in $(seq 1 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 1000x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
eventually test -s "$work/display" || skip "Xvfb could not start: $(tail -1 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy "$bin" --content "$content" --store "$work/store" --log "$work/log" &
app_pid=$!

find_window() { [[ -n $(xdotool search --name '^Lumivara$' 2>/dev/null | head -1) ]]; }
eventually find_window || fail "no window appeared"
presented() { grep -q "window: first frame presented" "$work/log"; }
eventually presented || fail "the window never presented its first frame"

grep -q "window: presenting through the window surface" "$work/log" ||
    fail "the window does not present through its surface"
gl=$(grep -oE '/[^ ]*(libGL[^/ ]*|libGLX[^/ ]*|libEGL[^/ ]*|libgallium[^/ ]*|libLLVM[^/ ]*|/dri/[^ ]*)$' \
    "/proc/$app_pid/maps" | sort -u)
[[ -z $gl ]] || fail "GL libraries are mapped: $gl"
echo "no GL library mapped; resident $(grep VmRSS "/proc/$app_pid/status" | tr -s ' ' | cut -d' ' -f2-)"
