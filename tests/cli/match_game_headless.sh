#!/usr/bin/env bash
# The match game played headless on the shipped page 4: a first run with a seed reads the deal
# with `get ... col`; a second run with the same seed, dealt the same cards, turns them pair by
# pair to the win, hears the win recording and deals the same level anew with "play again".
set -u
bin=$1
build=$2
out=""
fail() { echo "FAIL: $*"; echo "$out"; exit 1; }

store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
game=mcCon.mcGameContainer.mcMatchGame
opening="wait 100
tap btnPlay
wait 800
tap mcCon.clip.mcChaptersBtn.btn1_2
wait 600
tap $game.btn2
wait 800"
run() { "$bin" --headless --content "$build/content" --store "$store" --seed 7 --script - 2>/dev/null; }

reads=$opening
for n in 1 2 3 4 5 6; do reads+=$'\n'"get $game.tile$n col"; done
out=$(echo "$reads" | run) || fail "the first run failed"
[[ $(grep -c ' col = ' <<<"$out") -eq 6 ]] || fail "six cards were not dealt"

# Pair the cards by letter, in deal order.
declare -A firstOf
play=$opening
while read -r path _ _ letter; do
    tile=${path##*.}
    if [[ -z ${firstOf[$letter]:-} ]]; then
        firstOf[$letter]=$tile
    else
        play+=$'\n'"tap $game.${firstOf[$letter]}"$'\n'"wait 400"
        play+=$'\n'"tap $game.$tile"$'\n'"wait 1800"
    fi
done <<<"$out"
[[ ${#firstOf[@]} -eq 3 ]] || fail "level two did not deal three letters"
play+="
get $game cardsLeft
get $game.mcWin visible
wait 100
state sounds
click $game.mcWin.btnReastart
wait 300
get $game labelStr
get $game cardsLeft
get $game.mcWin visible"
out=$(echo "$play" | run) || fail "the second run failed"
expected="$game cardsLeft = 0
$game.mcWin visible = true
sounds count = 1
sounds[0] = asset aapjeetgaye
$game labelStr = two
$game cardsLeft = 6
$game.mcWin visible = false"
[[ "$out" == "$expected" ]] || fail "expected:
$expected"
echo "match game checks passed"
