#!/usr/bin/env bash
# The window's place: a fresh start opens a portrait window of most of the screen's height; the
# size and position it is left at come back at the next start, and whether it was full screen
# (F11), with its size outside full screen kept; a damaged or off-screen saved place is passed
# over with one line in the log and the fresh placement.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/window.sh"
need_tools Xvfb xdotool import convert
start_xvfb 1280x1024
store=$work/store
placement=$store/window.conf

run_app() {
    SDL_AUDIODRIVER=dummy "$bin" --content "$here/../fixtures/window" --store "$store" \
        --log "$work/log" &
    app_pid=$!
    eventually find_window || fail "no window appeared"
}
placed_at() {
    geometry
    [[ "$X $Y $WIDTH $HEIGHT" == "$1" ]]
}
expect_place() {
    eventually placed_at "$1" || fail "$2: the window is at $X,$Y ${WIDTH}x$HEIGHT, expected $1"
}

# 90 % of 1024 is 921 high, 518 wide in the stage's shape, centred.
fresh="381 51 518 921"
run_app
expect_place "$fresh" "a fresh start"
xdotool windowsize "$wid" 600 900 windowmove "$wid" 100 50
expect_place "100 50 600 900" "moved and resized"
quit_app
grep -qx "width=600" "$placement" || fail "the size was not saved: $(cat "$placement")"

# Full screen is the window manager's to carry out, and a virtual X server has none: what can
# be seen here is that F11 reaches the window and that the place is kept through it (leaving
# full screen and the letterbox on the whole screen are checked on SDL's dummy driver, in
# WindowFullScreenTest).
press_key() {
    xdotool windowfocus --sync "$wid" key "$1" || fail "cannot press $1"
    sleep 0.3
}
saved() {
    grep -qx "fullscreen=$1" "$placement" && grep -qx "x=100" "$placement" &&
        grep -qx "width=600" "$placement" && grep -qx "height=900" "$placement"
}
run_app
expect_place "100 50 600 900" "the next start"
press_key F11
quit_app
saved true || fail "closed full screen, saved: $(cat "$placement")"

run_app
expect_place "100 50 600 900" "a start full screen (its size outside full screen)"
quit_app
saved true || fail "closed full screen again, saved: $(cat "$placement")"

# name | what the saved file holds | the log's reason
bad=(
    "damaged|x=100\ny=oops|'y' has the value 'oops'"
    "off screen|x=5000\ny=50\nwidth=600\nheight=900\nfullscreen=false|it lies off every screen"
)
for row in "${bad[@]}"; do
    IFS='|' read -r name text why <<<"$row"
    printf "$text\n" >"$placement"
    : >"$work/log"
    run_app
    expect_place "$fresh" "a $name saved place"
    grep -q "saved place in $placement is not used: $why" "$work/log" ||
        fail "a $name saved place: no log line with '$why'"
    quit_app
done
echo "window placement checks passed"
