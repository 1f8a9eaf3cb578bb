#!/usr/bin/env bash
# The window puts its picture, drawn on the CPU, straight into the window's own surface: under a
# virtual X server the running app has no GL library mapped (libGL, libGLX, libEGL, Mesa's DRI
# drivers, libgallium, libLLVM), which an SDL renderer would load. Where no X server can start,
# the test says why and passes.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
content="$here/../fixtures/window"
source "$here/support/window.sh"

need_tools Xvfb xdotool
start_xvfb 1000x1000
SDL_AUDIODRIVER=dummy "$bin" --content "$content" --store "$work/store" --log "$work/log" &
app_pid=$!
eventually find_window || fail "no window appeared"
presented() { grep -q "window: first frame presented" "$work/log"; }
eventually presented || fail "the window never presented its first frame"

grep -q "window: presenting through the window surface" "$work/log" ||
    fail "the window does not present through its surface"
gl=$(grep -oE '/[^ ]*(libGL[^/ ]*|libGLX[^/ ]*|libEGL[^/ ]*|libgallium[^/ ]*|libLLVM[^/ ]*|/dri/[^ ]*)$' \
    "/proc/$app_pid/maps" | sort -u)
[[ -z $gl ]] || fail "GL libraries are mapped: $gl"
echo "no GL library mapped; resident $(grep VmRSS "/proc/$app_pid/status" | tr -s ' ' | cut -d' ' -f2-)"
