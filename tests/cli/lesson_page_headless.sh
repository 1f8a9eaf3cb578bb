#!/usr/bin/env bash
# A lesson page driven headless on the fixture primer (tests/fixtures/lessons): `state sounds`
# names the speaking clip's frame and label, the controller's `highlighted` follows it, and a
# random layout's pictures answer `get ... frame`.
set -u
bin=$1
here=$(cd "$(dirname "$0")/.." && pwd)
out=""
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }

content=$(mktemp -d)
store=$(mktemp -d)
trap 'rm -rf "$content" "$store"' EXIT
mkdir -p "$content/library" "$content/sound"
cp "$here/fixtures/lessons/lessons.lib" "$content/library/"
for name in tone waw_madda; do
    cp "$here/fixtures/sound/tone_mono.wav" "$content/sound/$name.wav"
done

out=$("$bin" --headless --content "$content" --store "$store" --script - 2>&1 <<'SCRIPT'
wait 100
tap btnPlay
wait 200
tap btnNext
tap btnNext
wait 100
get mcCon frame
tap mcCon.mcLesson.btnCon1.btn4
wait 100
state sounds
get mcCon.mcLesson highlighted
get mcCon.mcSound1 label
get mcCon.mcSound1 playing
tap btnPause
wait 100
get mcCon.mcLesson highlighted
tap btnNext
tap btnNext
tap btnNext
wait 100
get mcCon frame
get mcCon.mcLesson.mcRandomAlim.pic1 frame
SCRIPT
)
[[ $out == *"mcCon frame = 3"* ]] || fail "page 3 did not show"
[[ $out =~ sounds\[0\]\ =\ clip\ mcCon\.mcSound1\ [0-9]+\ _4 ]] || fail "state sounds lacks the label"
[[ $out == *"mcCon.mcLesson highlighted = btn4"* ]] || fail "btn4 not highlighted"
[[ $out == *"mcCon.mcSound1 label = _4"* ]] || fail "get label"
[[ $out == *"mcCon.mcSound1 playing = true"* ]] || fail "get playing"
[[ $out == *"mcCon.mcLesson highlighted = none"* ]] || fail "highlight left on after pause"
[[ $out == *"mcCon frame = 6"* ]] || fail "page 6 did not show"
[[ $out =~ pic1\ frame\ =\ ([0-9]+) ]] || fail "a picture's frame"
(( BASH_REMATCH[1] >= 1 && BASH_REMATCH[1] <= 30 )) || fail "picture frame ${BASH_REMATCH[1]}"
echo "lesson page checks passed"
