#!/usr/bin/env bash
# The real window under a virtual X server: it shows the stage letterboxed, a press of the mouse
# over a button turns the button's art to its pressed state and the release turns it back, and
# a quit request ends the app at once with status 0. Where no X server can start, the test says
# why and passes.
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

for tool in Xvfb xdotool import convert; do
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

# Polls `check` up to ~10 s; the window and the X server answer in their own time.
eventually() {
    local i
    for i in $(seq 1 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# A square screen, so the portrait window is smaller than the stage and scaled.
Xvfb -displayfd 3 -screen 0 1000x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
eventually test -s "$work/display" || skip "Xvfb could not start: $(tail -1 "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# Under the address sanitizer, D-Bus and the X server's GL driver keep allocations at exit that
# are theirs, not ours; the window code's own leaks are checked by StageWindowTest on SDL's
# dummy driver, so leak checking is off for this run only.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy "$bin" --content "$content" --store "$work/store" --log "$work/log" &
app_pid=$!

find_window() {
    wid=$(xdotool search --name '^Lumivara$' 2>/dev/null | head -1)
    [[ -n $wid ]]
}
eventually find_window || fail "no window appeared"

colour_at() {
    import -window root "$work/shot.png" 2>/dev/null || return 1
    convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'
}
shows() {
    seen=$(colour_at "$1" "$2")
    [[ $seen == "$3" ]]
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }
resized_to() {
    geometry
    [[ $WIDTH -eq $1 && $HEIGHT -eq $2 ]]
}

rest="#2060C0" pressed="#C02020"
# The window opens in the stage's shape; then it is made wider than that, so the stage keeps
# its shape between black bars. Both sizes are smaller than the stage.
for size in first "700 900"; do
    if [[ $size != first ]]; then
        xdotool windowsize "$wid" $size
        eventually resized_to $size || fail "the window did not take the size $size"
    fi
    geometry
    # The button covers the middle of the stage, which is the middle of the window.
    cx=$((X + WIDTH / 2))
    cy=$((Y + HEIGHT / 2))
    echo "window $WIDTH x $HEIGHT at $X,$Y; pressing at $cx,$cy"
    eventually shows $cx $cy $rest || fail "button at rest: saw $seen, expected $rest"
    # Just inside the stage's top-left corner the page is white.
    stage_left=$(((WIDTH - HEIGHT * 750 / 1334) / 2))
    shows $((X + stage_left + 3)) $((Y + 3)) "#FFFFFF" || fail "page corner: saw $seen"
    if ((stage_left > 4)); then
        shows $((X + 1)) $cy "#000000" || fail "bar beside the stage: saw $seen, expected black"
        # A press on the bar lands on no button.
        xdotool mousemove $((X + 1)) $cy mousedown 1
        shows $cx $cy $rest || fail "a press on the bar changed the button to $seen"
        xdotool mouseup 1
    fi

    xdotool mousemove $cx $cy mousedown 1
    eventually shows $cx $cy $pressed || fail "pressed button: saw $seen, expected $pressed"
    xdotool mouseup 1
    eventually shows $cx $cy $rest || fail "released button: saw $seen, expected $rest"
    # Near the button's lower right corner (stage 560, 852) a press still lands on it.
    edge_x=$((X + stage_left + 560 * HEIGHT / 1334))
    edge_y=$((Y + 852 * HEIGHT / 1334))
    xdotool mousemove $edge_x $edge_y mousedown 1
    eventually shows $cx $cy $pressed || fail "press near the edge: saw $seen, expected $pressed"
    xdotool mouseup 1
    eventually shows $cx $cy $rest || fail "release near the edge: saw $seen"
done

kill -TERM "$app_pid"
stopped() { ! kill -0 "$app_pid" 2>/dev/null; }
eventually stopped || fail "the app did not end on a quit request"
wait "$app_pid"
rc=$?
app_pid=""
[[ $rc -eq 0 ]] || fail "quit: exit status $rc"
echo "window click checks passed"
