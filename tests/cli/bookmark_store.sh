#!/usr/bin/env bash
# The bookmarks through the binary: a click reaches the store folder given with --store at once,
# `state store` reads what the database holds, and a restart brings the bookmark back.
set -u
bin=$1
fail() { echo "FAIL: $*"; exit 1; }

store=$(mktemp -d)
trap 'rm -rf "$store"' EXIT
script='wait 200
state store
tap btnPlay
wait 200
tap btnNext
tap btnNext
wait 300
click mcCon.mcBookMe.mcBookMark
state store
wait 300
get mcCon.mcBookMe marker
click mcCon.mcBookMe.btnBookmarks
get mcCon.mcBookMe.mcWinBookList.mcCon.#0 num
get mcCon.mcBookMe.mcWinBookList.mcCon.#0 caption
restart
wait 200
state store
tap btnPlay
wait 200
tap btnNext
tap btnNext
wait 400
get mcCon.mcBookMe.mcBookMark label'
out=$(echo "$script" | "$bin" --headless --store "$store" --script - 2>/dev/null); rc=$?
[[ $rc -eq 0 ]] || fail "exit $rc: $out"
page3=$(printf 'false,%.0s' 1 2 3)true$(printf ',false%.0s' $(seq 4 64))
expected="store = absent
store = [$page3]
mcCon.mcBookMe marker = red
mcCon.mcBookMe.mcWinBookList.mcCon.#0 num = 3
mcCon.mcBookMe.mcWinBookList.mcCon.#0 caption = 2
store = [$page3]
mcCon.mcBookMe.mcBookMark label = red"
[[ "$out" == "$expected" ]] || fail "printed:
$out
expected:
$expected"
ls "$store"/*.sqlite >/dev/null 2>&1 || fail "no database in the store folder"
echo "bookmark store checks passed"
