#!/usr/bin/env bash
# Crash-safe bookmarks: the app is started KILLS times (200 unless given), makes bookmark
# changes and is killed with SIGKILL at a random moment. Every time, the store must open again
# without damage and hold the last change whose save had returned (the `state store` line that
# follows each click is printed only after its save), or the one change after it, never less.
set -u
bin=$1
# Under the sanitizers a start takes a second, so that build kills fewer times.
kills=${3:-200}
[[ -z ${3:-} ]] && grep -qs '^LUMIVARA_SANITIZE:BOOL=ON' "${2:-.}/CMakeCache.txt" && kills=25
fail() { echo "FAIL: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/script.txt
{
  printf 'wait 100\ntap btnPlay\nwait 800\ntap btnNext\nwait 300\nstate store\n'
  for i in $(seq 1 24); do
    # Mostly a new page each time; every fourth change takes a bookmark off again.
    if (( i % 4 != 0 )); then printf 'tap btnNext\nwait 800\n'; fi
    printf 'click mcCon.mcBookMe.mcBookMark\nwait 400\nstate store\n'
  done
} > "$script"
# Killed runs read their script from a pipe that stays open after the changes, so the app waits
# for a next line and no run can end before its kill, however fast the machine runs it.
mkfifo "$work/feed"

# The run without a kill gives the state printed after each change, in order; a killed run
# prints the same lines up to its kill.
"$bin" --headless --store "$work/ref" --script "$script" > "$work/ref.out" 2>/dev/null ||
  fail "the uninterrupted run failed: $(cat "$work/ref.out")"
mapfile -t states < <(grep '^store = ' "$work/ref.out" | sed 's/^store = //')
(( $(printf '%s\n' "${states[@]}" | sort -u | wc -l) >= 10 )) ||
  fail "the uninterrupted run made too few changes: ${states[*]}"
# How long the changes take, from the first line printed to the end: the shortest of three
# runs, so that a slow moment of the machine does not push kills past them.
span_us=
for t in 1 2 3; do
  "$bin" --headless --store "$work/timed-$t" --script "$script" 2>/dev/null |
    while read -r line; do echo "$(date +%s%N) $line"; done > "$work/timed.out"
  first=$(grep -m1 ' store = ' "$work/timed.out" | cut -d' ' -f1)
  last=$(tail -1 "$work/timed.out" | cut -d' ' -f1)
  us=$(( (last - first) / 1000 ))
  [[ -z "$span_us" ]] || (( us < span_us )) && span_us=$us
done

survived=0
early=0
late=0
finished=0
for (( k = 1; k <= kills; k++ )); do
  store=$work/store-$k
  "$bin" --headless --store "$store" --script "$work/feed" > "$work/run.out" 2>/dev/null &
  pid=$!
  exec 3>"$work/feed"
  cat "$script" >&3
  # The kill falls among the changes: once the first line is out, after a random part of their
  # time (and now and then before that line, while the app starts).
  if (( RANDOM % 10 != 0 )); then
    for (( w = 0; w < 2000; w++ )); do grep -q '^store = ' "$work/run.out" && break; sleep 0.005; done
  fi
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (span_us + 1) ))
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  exec 3>&-
  # Only whole lines count: a line cut by the kill was not printed.
  whole=$(grep '^store = \(absent\|\[.*\]\)$' "$work/run.out")
  acked=$(grep -c . <<<"$whole")
  [[ -n "$whole" ]] || acked=
  last=$(tail -1 <<<"$whole" | sed 's/^store = //')
  after=$(printf 'wait 100\nstate store\nstate log\n' |
          "$bin" --headless --store "$store" --script - 2>/dev/null) || fail "kill $k: the app does not start again: $after"
  grep -q 'damaged' <<<"$after" && fail "kill $k: the store was damaged: $after"
  now=$(grep '^store = ' <<<"$after" | sed 's/^store = //')
  # The state after the last whole line printed is on disk, or the next one, whose save may
  # have returned just before the kill.
  if [[ -z "$acked" ]]; then
    allowed=(absent "${states[0]}")
  else
    a=$(( acked - 1 ))
    [[ "$last" == "${states[$a]}" ]] || fail "kill $k: line $acked was $last, not ${states[$a]}"
    allowed=("${states[$a]}" "${states[$((a + 1))]:-${states[$a]}}")
  fi
  [[ "$now" == "${allowed[0]}" || "$now" == "${allowed[1]}" ]] || fail "kill $k: after
  ${allowed[0]}
the store holds
  $now"
  rm -rf "$store"
  if (( status == 137 )); then
    survived=$((survived + 1))
    [[ -z "$acked" ]] && early=$((early + 1))
    [[ "$acked" == "${#states[@]}" ]] && late=$((late + 1))
  else
    finished=$((finished + 1))
  fi
done
echo "bookmark kills: $survived kills survived ($early before the first change, $late after the" \
  "last), every returned save kept"
(( survived == kills )) || fail "$finished runs ended by themselves"
