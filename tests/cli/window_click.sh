#!/usr/bin/env bash
# The real window under a virtual X server: it shows the stage letterboxed, a press of the mouse
# over a button turns the button's art to its pressed state and the release turns it back, and
# a quit request ends the app at once with status 0. Where no X server can start, the test says
# why and passes.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
content="$here/../fixtures/window"
source "$here/support/window.sh"
need_tools Xvfb xdotool import convert

# A square screen, so the portrait window is smaller than the stage and scaled.
start_xvfb 1000x1000
SDL_AUDIODRIVER=dummy "$bin" --content "$content" --store "$work/store" --log "$work/log" &
app_pid=$!
eventually find_window || fail "no window appeared"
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

quit_app
[[ $rc -eq 0 ]] || fail "quit: exit status $rc"
echo "window click checks passed"
