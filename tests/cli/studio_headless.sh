#!/usr/bin/env bash
# The recording studio driven headless over the built book, a WAV file standing in for the
# microphone: a take recorded, redone and accepted lands as voice/recorded/NAME.wav under the
# item's name and the progress counts it; a silent take is refused with its reason and writes
# nothing; a microphone that fails is told while the model still plays; a read-only folder keeps
# the accepted take in memory and says so.
set -u
bin=$1
build=$2
content="$build/content"
work=$(mktemp -d)
chmod 0755 "$work"
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
out=""
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }
[[ -f $content/recording_plan.tsv ]] || fail "no recording plan in $content"

# A spoken item as the microphone would give it: silence, a voiced tone, silence.
sox -n -r 44100 -c 1 -b 16 "$work/voice.wav" synth 0.7 sine 220 vol 0.4 pad 0.4 0.6
sox -n -r 44100 -c 1 -b 16 "$work/silent.wav" trim 0 1.5
chmod 0644 "$work"/*.wav

studio() {  # studio SOURCE MICROPHONE, the script on standard input
    "${as_user[@]}" "$bin" --studio --headless --content "$content" --source "$1" \
        --store "$work/store" --microphone-wav "$2" --script - 2>&1
}
as_user=()

# Walk, record, redo, accept.
src="$work/source"
mkdir -p "$src"
out=$(studio "$src" "$work/voice.wav" <<'SCRIPT'
wait 100
get root item
get root pageProgress
tap btnNextItem
wait 50
get root item
tap btnRecord
wait 100
get root take
wait 2500
get root take
tap btnRedo
wait 100
get root take
wait 2500
get root take
tap btnAccept
wait 50
get root message
get root item
get root pageProgress
get root bookProgress
SCRIPT
)
[[ $out =~ root\ item\ =\ ([A-Za-z0-9_]+-01) ]] || fail "the walk does not start at a page's first recording"
[[ $out =~ root\ item\ =\ ([A-Za-z0-9_]+-02) ]] || fail "next item did not move to the second recording"
name=${BASH_REMATCH[1]}
[[ $out =~ root\ pageProgress\ =\ 0\ of\ ([0-9]+) ]] || fail "page progress before the accept"
total=${BASH_REMATCH[1]}
[[ $(grep -c 'root take = recording' <<<"$out") == 2 ]] || fail "record and redo each start a take"
[[ $(grep -c 'root take = fine' <<<"$out") == 2 ]] || fail "each take is checked fine"
[[ $out == *"root message = saved"* ]] || fail "the accept was not saved"
[[ $out == *"root item = ${name%-02}-03"* ]] || fail "the accept does not move on to the next item"
[[ $out == *"root pageProgress = 1 of $total"* ]] || fail "page progress after the accept"
[[ $out =~ root\ bookProgress\ =\ 1\ of\ [0-9]+ ]] || fail "book progress after the accept"
taken="$src/voice/recorded/$name.wav"
[[ -f $taken ]] || fail "no $taken"
[[ $(head -c 4 "$taken") == RIFF ]] || fail "$taken is not a WAVE file"
[[ -z $(find "$src/voice/recorded" -name '*.partial') ]] || fail "a partial file was left"
# The take is the voice trimmed: shorter than the stand-in file, longer than its tone.
length=$(soxi -D "$taken")
awk -v s="$length" 'BEGIN { exit !(s > 0.65 && s < 0.9) }' || fail "the take is $length s long"

# A second run over the same source counts the take already there.
out=$(studio "$src" "$work/voice.wav" <<'SCRIPT'
wait 100
get root bookProgress
SCRIPT
)
[[ $out =~ root\ bookProgress\ =\ 1\ of ]] || fail "a new run does not count the take on disk"

# A silent take: refused with its reason; accepting it writes nothing.
silent_src="$work/silent-source"
mkdir -p "$silent_src"
out=$(studio "$silent_src" "$work/silent.wav" <<'SCRIPT'
wait 100
tap btnRecord
wait 2500
get root take
get root message
tap btnAccept
wait 50
get root message
get root bookProgress
SCRIPT
)
[[ $out == *"root take = silent"* ]] || fail "a silent take was not refused"
[[ $(grep -c 'root message = refused: silent' <<<"$out") == 2 ]] || fail "the refusal is not told"
[[ $out == *"take refused"* ]] || fail "the debug log lacks the refusal"
[[ ! -e $silent_src/voice/recorded ]] || fail "a refused take was written"

# A microphone that cannot open: one clear line; the studio still plays the model and lists.
out=$(studio "$silent_src" "$work/missing.wav" <<'SCRIPT'
wait 100
tap btnRecord
wait 100
get root message
tap btnModel
wait 100
get root message
state sounds
get root pageProgress
SCRIPT
)
[[ $out == *"root message = no microphone"* ]] || fail "a missing microphone is not told"
[[ $out == *"root message = model"* && $out == *"sounds[0] = asset"* ]] || fail "no model without a microphone"
[[ $out =~ root\ pageProgress\ =\ 0\ of\ [1-9] ]] || fail "no list without a microphone"

# A read-only folder: the accepted take stays in memory and the teacher is told. As root, mode
# bits bind nobody, so that case runs as the user nobody.
[[ $(id -u) == 0 ]] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
locked="$work/locked"
mkdir -p "$locked/voice/recorded" "$work/store"
[[ $(id -u) == 0 ]] && chown -R 65534:65534 "$locked" "$work/store"
chmod 0555 "$locked/voice/recorded"
out=$(studio "$locked" "$work/voice.wav" <<'SCRIPT'
wait 100
tap btnRecord
wait 2500
tap btnAccept
wait 50
get root message
get root unsaved
get root bookProgress
SCRIPT
)
[[ $out == *"root message = not saved"* ]] || fail "a failed write was not told"
[[ $out == *"root unsaved = 1"* ]] || fail "the take was not kept"
[[ $out =~ root\ bookProgress\ =\ 0\ of ]] || fail "an unsaved take was counted as recorded"
[[ $out == *"not saved:"* ]] || fail "the debug log lacks the reason"
[[ -z $(ls -A "$locked/voice/recorded") ]] || fail "something was written to the read-only folder"
echo "studio checks passed"
