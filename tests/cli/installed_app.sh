#!/usr/bin/env bash
# The installed program, end to end: `cmake --install` into a temporary prefix gives a launcher
# and metainfo the desktop's validators accept and the icons at their sizes; the program, started
# from another folder with no --content, finds its content beside its prefix, keeps the user's
# data in the XDG data folder, is driven to a lesson page, speaks a tapped item through the audio
# device (SDL's disk driver writes what it plays to a file) and shows that page: its window's
# picture matches the headless screenshot of the same page better than the pages beside it.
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

# The same steps headless give the pictures to compare with: the index, pages 2 and 3.
steps='wait 200
tap btnPlay
wait 1500
screenshot shot-index.png
tap btnNext
wait 1200
tap mcCon.clip.mcBtnCon.btn1
wait 300
screenshot shot-2.png
tap btnNext
wait 1200
screenshot shot-3.png'
# Bounds are read where each element shows: btnPlay on the start screen, btn1 on page 2.
bounds_script='wait 700
get btnPlay bounds
tap btnPlay
wait 1500
get btnNext bounds
tap btnNext
wait 1200
get mcCon.clip.mcBtnCon.btn1 bounds'
echo "$steps" | "$installed" --headless --store "$work/headless-store" --script - >"$work/headless.out" 2>&1 ||
    fail "the installed program headless: $(cat "$work/headless.out")"
echo "$bounds_script" | "$installed" --headless --store "$work/headless-store" --script - >"$work/bounds" 2>&1 ||
    fail "bounds: $(cat "$work/bounds")"
centre_of() { awk -v e="$1" '$1 == e { print $4 + $6 / 2, $5 + $7 / 2 }' "$work/bounds"; }

start_xvfb 1280x1024
audio=$work/audio.raw
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio "$installed" --log "$work/log" 2>"$work/stderr" &
app_pid=$!
eventually find_window || fail "no window appeared: $(cat "$work/stderr")"
geometry
# Stage units to the screen: the stage fills the window's height, centred across.
press() {
    read -r sx sy <<<"$(centre_of "$1")"
    [[ -n $sx ]] || fail "no bounds for $1"
    read -r px py <<<"$(awk -v x="$sx" -v y="$sy" -v X=$X -v Y=$Y -v W=$WIDTH -v H=$HEIGHT \
        'BEGIN { s = H / 1334; printf "%d %d", X + (W - 750 * s) / 2 + x * s, Y + y * s }')"
    xdotool mousemove "$px" "$py" click 1
}
audio_bytes() { stat -c %s "$audio" 2>/dev/null || echo 0; }
# Whether the device has played anything but silence since byte $1.
sounded_since() { tail -c +$(($1 + 1)) "$audio" | tr -d '\0' | head -c 64 | grep -q .; }
# Quiet: the last half second played (44100 Hz, up to 8 bytes a frame) is silence.
quiet() { local n; n=$(audio_bytes); ((n > 200000)) && ! sounded_since $((n - 176400)); }

sleep 0.7
press btnPlay
sleep 1.5
press btnNext
sleep 1.2
eventually quiet || fail "the page's own sound never ended"
before=$(audio_bytes)
press mcCon.clip.mcBtnCon.btn1
eventually sounded_since "$before" || fail "the tapped item made no sound on the device"
sleep 0.3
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
