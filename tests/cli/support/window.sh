# Shared by the tests that drive the real window under a virtual X server (sourced, not run).
# Sets `work` (a temporary folder removed at exit) and starts nothing until asked.

skip() { echo "SKIP: $*"; exit 0; }
fail() {
    echo "FAIL: $*"
    [[ -f $work/log ]] && sed 's/^/  log: /' "$work/log"
    exit 1
}

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Polls its command up to ~60 s; the window and the X server answer in their own time, and a
# sanitizer build on a loaded two-core machine takes seconds to show its window. A condition met
# sooner returns at once.
eventually() {
    local i
    for i in $(seq 1 300); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

need_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/packages.txt lists it)"
    done
}

# start_xvfb WIDTHxHEIGHT: a virtual screen as DISPLAY, or a skip with the server's reason.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    eventually test -s "$work/display" || skip "Xvfb could not start: $(tail -1 "$work/xvfb.log")"
    export DISPLAY=":$(head -1 "$work/display")"
    unset WAYLAND_DISPLAY SDL_VIDEODRIVER
    # D-Bus and the X server's GL driver keep allocations at exit that are theirs, not ours.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

find_window() {
    wid=$(xdotool search --onlyvisible --name '^Lumivara$' 2>/dev/null | head -1)
    [[ -n $wid ]]
}

# Sets X, Y, WIDTH and HEIGHT to the window's place on the screen.
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }

stopped() { ! kill -0 "$app_pid" 2>/dev/null; }
# Asks the app to end as a window manager's close would, and waits for it; sets `rc`.
quit_app() {
    kill -TERM "$app_pid"
    eventually stopped || fail "the app did not end on a quit request"
    wait "$app_pid"
    rc=$?
    app_pid=""
}

# colour_at X Y: the screen's colour there as #RRGGBB.
colour_at() {
    import -window root "$work/shot.png" 2>/dev/null || return 1
    convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}'
}
shows() {
    seen=$(colour_at "$1" "$2")
    [[ $seen == "$3" ]]
}
