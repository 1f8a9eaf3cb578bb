#!/usr/bin/env bash
# The window on a machine without a sound device: the app says so in one line on stderr and goes
# on silently; the audio library's own lines (ALSA's "ALSA lib ...") never reach the terminal.
# Each case points SDL at an audio driver that cannot open, the last at one that can (no line
# about a missing device then), and a start that goes well prints nothing on the terminal at
# all. Where no X server can start, the test says why and passes.
set -u
bin=$1
here=$(cd "$(dirname "$0")" && pwd)
content="$here/../fixtures/window"
source "$here/support/window.sh"
failures=0
case_failed() {
    echo "FAIL: $1: $2"
    sed 's/^/  stderr: /' "$work/$1.err"
    failures=$((failures + 1))
}

need_tools Xvfb
start_xvfb 1000x1400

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
    env $environment "$bin" --content "$content" --store "$work/store-$run" \
        --log "$work/$name.log" 2>"$err" &
    app_pid=$!
    # The window's first frame comes before the device is asked for; its answer follows.
    if [[ $expected == none ]]; then
        eventually grep -qs 'sound: audio device open' "$work/$name.log" ||
            case_failed "$name" "the device did not open"
    else
        eventually grep -q 'going on without sound' "$err" || case_failed "$name" "no line about the device"
    fi
    sleep 0.5  # anything the library would print late comes within this
    if ! kill -0 "$app_pid" 2>/dev/null; then
        case_failed "$name" "the app did not go on running"
    fi
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
    about_sound=$(grep -ciE 'sound|audio|alsa' "$err")
    if grep -q 'ALSA lib' "$err"; then
        case_failed "$name" "the audio library's own lines reached stderr"
    fi
    if [[ $expected == none ]]; then
        # A start that goes well says nothing on the terminal.
        [[ -s $err ]] && case_failed "$name" "a start with its device wrote to the terminal: $(cat "$err")"
    elif [[ $about_sound -ne 1 ]]; then
        case_failed "$name" "$about_sound lines about sound on stderr, not one"
    elif ! grep -iE 'sound|audio|alsa' "$err" | grep -qE "$expected"; then
        case_failed "$name" "the line about sound is not the expected one"
    fi
done

# Without --log, where the debug log goes to the terminal: a start of the built book whose
# window and device open prints nothing at all there (the routine lines go only to a log file).
built="${2:-}/content"
[[ -d $built/library ]] || { echo "FAIL: quiet start: no built content in ${2:-}"; exit 1; }
err="$work/quiet.err"
SDL_AUDIODRIVER=dummy "$bin" --content "$built" --store "$work/store-quiet" 2>"$err" &
app_pid=$!
eventually find_window || { echo "FAIL: quiet start: no window appeared"; exit 1; }
sleep 1  # the first frame and the device's answer come within this
kill "$app_pid" 2>/dev/null
wait "$app_pid" 2>/dev/null
app_pid=""
if [[ -s $err ]]; then
    echo "FAIL: quiet start: a start that went well wrote to the terminal:"
    sed 's/^/  stderr: /' "$err"
    failures=$((failures + 1))
fi

[[ $failures -eq 0 ]] || exit 1
echo "PASS: ${#cases[@]} audio drivers and a quiet start"
