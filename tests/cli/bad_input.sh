#!/usr/bin/env bash
# Bad input and faults, one case a row: each is answered by a clear line (on the command line or
# in the debug log) and, wherever the app can start, by an app that still works (the start
# button leads to the book) with nothing lost (bookmarks made before are still stored).
set -u
bin=$1
here=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
chmod 0755 "$work"
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT

# As root, mode bits bind nobody: the cases about permissions run as the user nobody.
as_user=()
[[ $(id -u) == 0 ]] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)

# The fixture primer: a few lesson pages whose buttons speak the recording "tone".
fixture() {
  local dir=$work/$1
  mkdir -p "$dir/library" "$dir/sound"
  cp "$here/fixtures/lessons/lessons.lib" "$dir/library/"
  for name in tone waw_madda; do cp "$here/fixtures/sound/tone_mono.wav" "$dir/sound/$name.wav"; done
  echo "$dir"
}
# A store with page 3 bookmarked, made through the shipped book.
bookmarked_store() {
  local dir=$work/$1
  printf 'wait 100\ntap btnPlay\nwait 800\ntap btnNext\ntap btnNext\nwait 400\nclick mcCon.mcBookMe.mcBookMark\nwait 300\n' |
    "$bin" --headless --store "$dir" --script - > /dev/null 2>&1
  echo "$dir"
}
page3=$(printf 'false,%.0s' 1 2 3)true$(printf ',false%.0s' $(seq 4 64))

LESSON_TAP='wait 100
tap btnPlay
wait 200
tap btnNext
tap btnNext
wait 100
tap mcCon.mcLesson.btnCon1.btn4
wait 200'
WORKS='wait 100
tap btnPlay
wait 800
state page
state log'
STORE_WORKS='wait 100
state store
tap btnPlay
wait 800
state page
state log'

FULL_TAP='wait 100
tap btnPlay
wait 800
tap btnNext
tap btnNext
tap btnNext
wait 400
click mcCon.mcBookMe.mcBookMark
wait 300
state store
state page
state log'

# name | what the case does to the app | expected exit | a line the answer must hold
cases=(
  "content folder missing|--content $work/none|2|content|"
  "library file cut short|cut_library|2|lessons.lib:[0-9]+:"
  "recording missing|missing_recording|0|tone"
  "recording corrupt|corrupt_recording|0|tone"
  "configuration value of the wrong form|bad_config|0|APPID must be decimal digits"
  "configuration with escape bytes|escaping_config|0|unknown key 'X\\\\x1b\\[31mY'"
  "fonts folder missing|no_fonts|0|no fonts folder"
  "store folder read-only at start|readonly_store|0|cannot write"
  "store file damaged|damaged_store|0|is damaged.*salvaged"
  "store disk full at a flush|full_store|0|flush failed"
  "script naming a folder|--script $work|2|cannot read the script"
  "script waiting too long|huge_wait|1|error: line 1: wait: at most"
  "script without line breaks|endless_line|1|longer than 65536 bytes"
  "unknown script command|unknown_command|1|error: line 1: unknown command 'frobnicate'"
)

answered=0
for row in "${cases[@]}"; do
  IFS='|' read -r name action want_exit want <<<"$row"
  args=()
  script=$WORKS
  runner=()
  store_before=
  case $action in
    --*) read -r -a args <<<"$action"; script= ;;
    cut_library)
      c=$(fixture cut); head -c 2000 "$c/library/lessons.lib" > "$c/x" && mv "$c/x" "$c/library/lessons.lib"
      args=(--content "$c") ;;
    missing_recording) c=$(fixture missing); rm "$c/sound/tone.wav"; args=(--content "$c"); script="$LESSON_TAP
state page
state log" ;;
    corrupt_recording) c=$(fixture corrupt); cp "$here/fixtures/sound/garbage.wav" "$c/sound/tone.wav"
      args=(--content "$c"); script="$LESSON_TAP
state page
state log" ;;
    bad_config) c=$(fixture config); mkdir -p "$c/config"; printf 'APPID = 12ab\n' > "$c/config/lumivara.conf"
      args=(--content "$c") ;;
    escaping_config) c=$(fixture escape); mkdir -p "$c/config"; printf 'X\033[31mY = 1\n' > "$c/config/lumivara.conf"
      args=(--content "$c") ;;
    no_fonts) c=$(fixture fonts); args=(--content "$c") ;;
    readonly_store)
      s=$(bookmarked_store readonly); [[ $(id -u) == 0 ]] && chown -R 65534:65534 "$s"; chmod 0555 "$s"
      args=(--store "$s"); script=$STORE_WORKS; runner=("${as_user[@]}"); store_before=$page3 ;;
    damaged_store)
      s=$(bookmarked_store damaged)
      # The page after the file's header and its table of tables is overwritten.
      printf '%*s' 4096 '' | tr ' ' 'Z' | dd of="$s/lumivara_urdu1_free.sqlite" bs=4096 seek=2 conv=notrunc 2>/dev/null
      args=(--store "$s"); script=$STORE_WORKS ;;
    full_store)
      # Files may not grow past 4 KiB: as on a full card, every write of the store fails.
      s=$(bookmarked_store full); args=(--store "$s"); script="$FULL_TAP"; store_before=$page3
      runner=(bash -c 'trap "" XFSZ; ulimit -f 4; exec "$@"' full) ;;
    huge_wait) script="wait 1e300
$WORKS" ;;
    endless_line) args=(--script /dev/zero); script= ;;
    unknown_command) script="frobnicate
$WORKS" ;;
  esac
  [[ ${#args[@]} -gt 0 && " ${args[*]} " == *" --store "* ]] || args+=(--store "$work/store-${answered}")
  if [[ " ${args[*]} " == *" --script "* ]]; then
    out=$("${runner[@]}" timeout 60 "$bin" --headless "${args[@]}" 2>&1 < /dev/null); rc=$?
  else
    out=$("${runner[@]}" timeout 60 "$bin" --headless "${args[@]}" --script - 2>&1 <<<"$script"); rc=$?
  fi
  [[ $rc == "$want_exit" ]] || fail "$name: exit $rc, not $want_exit:
$out"
  grep -Eq -- "$want" <<<"$out" || fail "$name: no line saying /$want/:
$out"
  if [[ $rc == 0 ]]; then
    grep -Eq '^page = [0-9]+$' <<<"$out" || fail "$name: the app does not reach the book:
$out"
  fi
  if [[ -n $store_before ]]; then
    grep -q "^store = \[$store_before\]$" <<<"$out" || fail "$name: the bookmarks made before are lost:
$out"
  fi
  if [[ $action == damaged_store ]]; then
    grep -q '^store = \[' <<<"$out" || fail "$name: nothing stored after the damage:
$out"
  fi
  answered=$((answered + 1))
done
echo "bad input: $answered cases answered"
