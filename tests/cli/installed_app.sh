#!/usr/bin/env bash
# The installed program, end to end: `cmake --install` into a temporary prefix gives a launcher
# and metainfo the desktop's validators accept and the icons at their sizes; the program, started
# from another folder with no --content, finds its content beside its prefix, keeps the user's
# data in the XDG data folder, is driven by the keyboard to a lesson page (Tab to the start
# button, Enter, Right, Tab to the first letter), speaks that letter on Enter through the audio
# device (SDL's disk driver writes what it plays to a file) and shows that page: its window's
# picture matches the headless screenshot of the same keys far better than the pages beside it.
set -u
bin=$1
build=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/window.sh"
need_tools Xvfb xdotool import convert compare identify cmake desktop-file-validate appstreamcli

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(tail -3 "$work/install.log")"
app_id=org.lumivara.Lumivara
desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
    fail "the launcher does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 ||
    fail "the metainfo does not validate: $(cat "$work/as.log")"
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ $(identify -format '%wx%h' "$icon" 2>/dev/null) == "${size}x$size" ]] ||
        fail "no ${size}x$size icon at $icon"
done
[[ -s $prefix/share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "no scalable icon"
installed=$prefix/bin/lumivara
[[ -x $installed && -d $prefix/share/lumivara/library && -d $prefix/share/lumivara/fonts ]] ||
    fail "the program, its library or its fonts are missing under $prefix"
[[ ! -e $prefix/share/lumivara/.cache ]] || fail "the content build's cache was installed"

# Elsewhere, with a home of its own: nothing of the build tree is in sight.
mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME=$work/home XDG_DATA_HOME=$work/home/data
unset XDG_DATA_DIRS
userdata=$XDG_DATA_HOME/Lumivara/lumivara

# How many presses of Tab ring an element, after the script's lines so far (asked of the
# installed program headless, so a change in the ring's order does not break the test).
tabs_to() {
    local script=$1 target=$2 i
    for i in $(seq 1 12); do script+=$'\nkey Tab\nstate focus'; done
    echo "$script" | "$installed" --headless --store "$work/tabs-store" --script - 2>/dev/null |
        awk -v t="focus = $target" '$0 == t { print NR; exit }'
}
to_start='wait 700'
start_tabs=$(tabs_to "$to_start" btnPlay)
[[ -n $start_tabs ]] || fail "Tab never rings the start button"
tabs() { printf 'key Tab\n%.0s' $(seq 1 "$1"); }
to_page2="$to_start
$(tabs "$start_tabs")
key Enter
wait 1500
key Right
wait 1200"
item_tabs=$(tabs_to "$to_page2" mcCon.clip.mcBtnCon.btn1)
[[ -n $item_tabs ]] || fail "Tab never rings the first letter of page 2"

# The same keys headless give the pictures to compare with: the index, pages 2 and 3.
steps="$to_start
$(tabs "$start_tabs")
key Enter
wait 1500
screenshot shot-index.png
key Right
wait 1200
$(tabs "$item_tabs")
key Enter
wait 300
state sounds
screenshot shot-2.png
key Right
wait 1200
screenshot shot-3.png"
echo "$steps" | "$installed" --headless --store "$work/headless-store" --script - >"$work/headless.out" 2>&1 ||
    fail "the installed program headless: $(cat "$work/headless.out")"
grep -q "^sounds\[0\] = clip mcCon.mcSound1 [0-9]* _1$" "$work/headless.out" ||
    fail "headless, Enter on the ringed letter spoke nothing: $(cat "$work/headless.out")"

start_xvfb 1280x1024
audio=$work/audio.raw
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio "$installed" --log "$work/log" 2>"$work/stderr" &
app_pid=$!
eventually find_window || fail "no window appeared: $(cat "$work/stderr")"
keys() { xdotool windowfocus --sync "$wid" key --delay 60 "$@" || fail "cannot press $*"; }
audio_bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }
# Whether the device has played anything but silence since byte $1.
sounded_since() { tail -c +$(($1 + 1)) "$audio" | tr -d '\0' | head -c 64 | grep -q .; }
# Quiet: the last half second played (44100 Hz, up to 8 bytes a frame) is silence.
quiet() { local n; n=$(audio_bytes); ((n > 200000)) && ! sounded_since $((n - 176400)); }

# The window opens before the content has loaded: keys go only to the start screen's first frame.
eventually grep -q 'window: first frame presented' "$work/log" || fail "no first frame: $(cat "$work/log")"
# A sanitizer build runs several times slower; its steps get more time.
pace=1
ldd "$installed" 2>/dev/null | grep -q libasan && pace=3
nap() { sleep "$(awk -v s="$1" -v p="$pace" 'BEGIN { print s * p }')"; }
nap 0.7
keys $(printf 'Tab %.0s' $(seq 1 "$start_tabs")) Return
nap 1.5
keys Right
nap 1.2
eventually quiet || fail "the page's own sound never ended"
before=$(audio_bytes)
keys $(printf 'Tab %.0s' $(seq 1 "$item_tabs")) Return
eventually sounded_since "$before" || fail "Enter on the ringed letter made no sound on the device"
nap 0.3
import -window "$wid" "$work/window.png" || fail "cannot capture the window"

# Each picture at a common small size, then the distance from the window's to each.
small() { convert "$1" -resize '150x267!' -depth 8 "$2"; }
small "$work/window.png" "$work/w.png"
for page in index 2 3; do
    small "$work/elsewhere/shot-$page.png" "$work/p-$page.png"
    d=$(compare -metric RMSE "$work/w.png" "$work/p-$page.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    echo "distance from the window to page $page: $d"
    eval "d_$page=$d"
done
awk -v a="$d_2" -v b="$d_3" -v c="$d_index" 'BEGIN { exit !(a < 0.1 && a * 2 < b && a * 2 < c) }' ||
    fail "the window does not show page 2 (distances: page 2 $d_2, page 3 $d_3, index $d_index)"

quit_app
[[ $rc -eq 0 ]] || fail "exit status $rc"
[[ -s $userdata/window.conf ]] || fail "the window's place is not in the user's data folder $userdata"
echo "installed app checks passed"
