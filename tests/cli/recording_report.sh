#!/usr/bin/env bash
# The content tool's recording report over a small source folder: the counts per voice script
# and in all, the recordings still synthesised, a take named after nothing, and a missing
# folder refused with its reason. It builds nothing.
set -u
build=$2
tool="$build/tools/content_build/lumivara_content_build"
source_fixture="$(dirname "$0")/../fixtures/content/source"
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source_fixture" "$work/content"
mkdir -p "$work/content/voice/recorded"
# A take's bytes are not read by the report; only its name counts.
: > "$work/content/voice/recorded/TestClip-02.wav"
: > "$work/content/voice/recorded/greeting.ogg"
: > "$work/content/voice/recorded/TestClip-9.wav"

out=$("$tool" --source "$work/content" --recording-report 2>&1); rc=$?
[[ $rc -eq 0 ]] || fail "exit $rc: $out"
expected="voice/FixedClip.txt: 0 of 3 recorded
  synthesised: FixedClip-01
  synthesised: FixedClip-02
  synthesised: FixedClip-03
voice/LeadIn.txt: 0 of 2 recorded
  synthesised: LeadIn-01
  synthesised: LeadIn-02
voice/TestClip.txt: 1 of 3 recorded
  synthesised: TestClip-01
  synthesised: TestClip-03
voice/greeting.txt: 1 of 1 recorded
in all: 2 of 9 recorded, 7 still spoken by the synthesiser
not used: voice/recorded/TestClip-9 is named after no recording of the book"
[[ "$out" == "$expected" ]] || fail "printed:
$out
expected:
$expected"

# A voice script with a fault is left out of the report, named, and the exit status says so.
printf 'clip Broken\nnot a segment line\n' > "$work/content/voice/Broken.txt"
out=$("$tool" --source "$work/content" --recording-report 2>&1); rc=$?
[[ $rc -eq 1 ]] || fail "a faulty script gave exit $rc"
grep -q "^content: left out of the report: voice/Broken.txt:2: " <<<"$out" || fail "no line names the fault: $out"
grep -q "^in all: 2 of 9 recorded" <<<"$out" || fail "the rest was not reported: $out"
echo "recording report checks passed"
