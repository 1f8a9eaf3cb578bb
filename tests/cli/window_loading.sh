#!/usr/bin/env bash
# The loading screen: a load that takes longer than a third of a second shows a progress bar on
# the white page, in the stage's place, until the start screen replaces it. Two of the library's
# files are named pipes that this test feeds one after the other, so the load is held twice:
# past the first hold the bar shows how far it got, and after the second the start screen comes.
set -u
bin=$1
build=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/window.sh"
need_tools Xvfb xdotool import convert mkfifo timeout
built=$build/content
[[ -d $built/library ]] || fail "no built content in $built"

content=$work/content
mkdir -p "$content/library"
for entry in "$built"/*; do
    [[ $(basename "$entry") == library ]] || ln -s "$entry" "$content/"
done
libs=("$built"/library/*.lib)
n=${#libs[@]}
held=("${libs[$((n / 4))]}" "${libs[$((n * 3 / 5))]}")
for lib in "${libs[@]}"; do ln -s "$lib" "$content/library/"; done
for lib in "${held[@]}"; do
    rm "$content/library/$(basename "$lib")"
    mkfifo "$content/library/$(basename "$lib")"
done
feed() { timeout 20 cp "$1" "$content/library/$(basename "$1")" || fail "the app never read $1"; }

start_xvfb 1000x1000
SDL_AUDIODRIVER=dummy "$bin" --content "$content" --store "$work/store" --log "$work/log" &
app_pid=$!
eventually find_window || fail "no window appeared"
# The load has begun once one of the app's threads (the library is read off the main one) waits
# to open the first pipe; the window's clock started before it, and it is held past a third of
# a second. Where /proc does not tell, a longer hold.
waits_on_pipe() {
    grep -qx wait_for_partner "/proc/$app_pid"/task/*/wchan 2>/dev/null
}
if eventually waits_on_pipe; then sleep 0.5; else sleep 2; fi
feed "${held[0]}"

# The bar's middle line, a tenth and nine tenths along it (stage x 175 and 575, y 667): the
# load stands at three fifths.
geometry
at() { echo $((X + ($1 * HEIGHT / 1334) + (WIDTH - HEIGHT * 750 / 1334) / 2)) $((Y + $2 * HEIGHT / 1334)); }
fill="#2F6F5E" track="#DDE6E2"
eventually shows $(at 175 667) $fill || fail "no filled bar a tenth along: saw $seen"
shows $(at 575 667) $track || fail "the bar's track nine tenths along: saw $seen, expected $track"
shows $(at 20 20) "#FFFFFF" || fail "the page round the bar: saw $seen"

feed "${held[1]}"
gone() { ! shows $(at 175 667) $fill && ! shows $(at 575 667) $track; }
eventually gone || fail "the loading screen stayed after the load"
quit_app
[[ $rc -eq 0 ]] || fail "exit status $rc"
echo "loading screen checks passed"
