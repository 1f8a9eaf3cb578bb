#!/usr/bin/env bash
# Listen and repeat on a lesson page of the built book, a WAV file standing in for the
# microphone: after an item speaks, the record control records the learner, plays the item's
# model and then the learner's own take, and shows the take's measure; each kind of take gets
# its own measure. A microphone that fails is told; without one the control does not show.
set -u
bin=$1
build=$2
content="$build/content"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=""
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }

# Takes as a learner might give them: silence round a voiced tone, a tone too short to be an
# item, one far too faint, one driven flat against full scale, nothing at all.
sox -n -r 44100 -c 1 -b 16 "$work/fine.wav" synth 0.7 sine 220 vol 0.4 pad 0.4 0.6
sox -n -r 44100 -c 1 -b 16 "$work/short.wav" synth 0.06 sine 220 vol 0.4 pad 0.4 0.6
sox -n -r 44100 -c 1 -b 16 "$work/faint.wav" synth 0.7 sine 220 vol 0.002 pad 0.4 0.6
sox -V1 -n -r 44100 -c 1 -b 16 "$work/clipped.wav" synth 0.7 sine 220 gain 12 pad 0.4 0.6
sox -n -r 44100 -c 1 -b 16 "$work/silent.wav" trim 0 1.7

round() {  # round MICROPHONE [more script lines]: a tap on page 18's third item, then the control
    "$bin" --headless --content "$content" --store "$work/store" --microphone-wav "$1" \
        --script - 2>&1 <<SCRIPT
wait 100
tap btnPlay
wait 200
tap mcCon.clip.mcChaptersBtn.btn4
wait 100
get mcCon frame
tap mcRepeat
wait 50
get mcRepeat measure
tap mcCon.mcLesson.btnCon1.btn3
wait 300
tap mcRepeat
wait 50
get mcRepeat round
get mcRepeat measure
$(for _ in $(seq 1 32); do printf 'wait 250\nget mcRepeat round\nstate sounds\n'; done)
get mcRepeat measure
get mcRepeat item
get mcRepeatMeasure shown
SCRIPT
}

# One whole round with a fine take.
out=$(round "$work/fine.wav")
[[ $out == *"mcCon frame = 18"* ]] || fail "page 18 did not show"
[[ $out == *"mcRepeat measure = choose an item"* ]] || fail "before any item, the control asks for one"
[[ $out == *"mcRepeat round = recording"* ]] || fail "the tap did not start a take"
model=$(grep -m1 -o 'mcRepeat item = .*' <<<"$out" | cut -d' ' -f4)
[[ $model == p18_mcSound1-04 ]] || fail "the item repeated is '$model', not the third item's recording"
# What sounds, in order, with repeats folded: the model first, then the learner's own take.
heard=$(grep -o 'sounds\[0\] = asset .*' <<<"$out" | cut -d' ' -f4 | uniq | tr '\n' ' ')
[[ $heard == "$model take:$model " ]] || fail "heard '$heard', not the model then the take"
grep -q 'mcRepeat round = own' <<<"$out" || fail "the round never played the own take"
[[ $(grep 'mcRepeat round' <<<"$out" | tail -1) == *"= ready"* ]] || fail "the round did not end"
[[ $out == *"mcRepeat measure = fine"* ]] || fail "the measure of a fine take"
[[ $out == *"mcRepeatMeasure shown = true"* ]] || fail "the measure is not shown"

# Each kind of take, its measure.
cases=(
  "short.wav|too short"
  "faint.wav|too quiet"
  "clipped.wav|clipped"
  "silent.wav|too quiet"
)
for case in "${cases[@]}"; do
    IFS='|' read -r file measure <<<"$case"
    out=$(round "$work/$file")
    [[ $out == *"mcRepeat measure = $measure"* ]] || fail "$file: measure is not '$measure'"
done

# A microphone that cannot open (here a stand-in file that is not there): one clear line, and
# the page goes on speaking.
out=$(round "$work/missing.wav")
[[ $out == *"mcRepeat measure = no microphone"* ]] || fail "a microphone that fails is not told"
[[ $out == *"listen and repeat: "*"missing.wav"* ]] || fail "the debug log does not name the fault"
[[ $out == *"mcRepeat round = ready"* ]] || fail "the control is not ready again"

# No microphone to ask for: the control stays out of sight.
out=$("$bin" --headless --content "$content" --store "$work/store" --script - 2>&1 <<'SCRIPT'
wait 100
tap btnPlay
wait 200
tap mcCon.clip.mcChaptersBtn.btn4
wait 100
get mcRepeat shown
SCRIPT
)
[[ $out == *"mcRepeat shown = false"* ]] || fail "the control shows without a microphone"
echo "listen and repeat checks passed"
