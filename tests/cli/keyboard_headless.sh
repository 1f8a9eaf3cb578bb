#!/usr/bin/env bash
# The keyboard through the binary, one case a row: what each key does on the built book (page
# turns as the swipes make them, Escape on every layer it closes, Space, L, the go-to-page
# dialog's digits, Tab's order and Enter speaking the ringed item as a tap would), and the
# edges: keys under an open dialog leave the page alone, a pointer press takes the ring away,
# Tab on a page without items rings nothing. Each case starts the app afresh on the main
# screen's index page and prints what its script asks; the lines must match exactly.
set -u
bin=$1
build=$2
here=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }

store=$(mktemp -d)
fixture=$(mktemp -d)
trap 'rm -rf "$store" "$fixture"' EXIT
mkdir -p "$fixture/library"
cp "$here/fixtures/lessons/lessons.lib" "$fixture/library/"

main='wait 100
tap btnPlay
wait 1200'
# The first item of page 5's grid and the label it speaks; the bookmark widget's two controls
# stand above the grid, right to left.
item=mcCon.mcLesson.mcBtnCon.btn1

# name | content | script after $main (';' between lines) | expected output ('|' between lines)
cases=(
"Right turns to the next page, Left back|book|key Right;state page;key Right;key Left;state page|page = 2|page = 2"
"Left on the index page does nothing|book|key Left;state page;get root label|page = 1|root label = main"
"Right on the last page does nothing|book|key G;type mcPageDialog.txtPage 64;key Enter;key Right;state page|page = 64"
"the dialog takes digits, Backspace and Enter|book|key G;key 1;key 2;key Backspace;key 7;key Enter;state page;get mcPageDialog visible;get txtPage text|page = 17|mcPageDialog visible = false|txtPage text = 17"
"a page out of range keeps the dialog open|book|key G;key 6;key 5;key Enter;state page;get mcPageDialog visible|page = 1|mcPageDialog visible = true"
"keys under the open dialog leave the page alone|book|key G;key Right;key Right;state page;get mcPageDialog.txtPage text|page = 1|mcPageDialog.txtPage text = "
"G under the open bookmark list opens no dialog|book|key Right;wait 300;click mcCon.mcBookMe.btnBookmarks;key G;get mcPageDialog visible;key Escape;key G;get mcPageDialog visible|mcPageDialog visible = false|mcPageDialog visible = true"
"Escape closes the dialog, and only it|book|key G;key Escape;get mcPageDialog visible;state page;get root label|mcPageDialog visible = false|page = 1|root label = main"
"Escape closes the bookmark list, which held the page|book|key Right;wait 300;click mcCon.mcBookMe.btnBookmarks;key Right;state page;key Escape;get mcCon.mcBookMe.mcWinBookList visible;state page|page = 2|mcCon.mcBookMe.mcWinBookList visible = false|page = 2"
"Escape leaves a game level for the level menu, then goes back|book|key Right;key Right;key Right;wait 300;tap mcCon.mcGameContainer.mcMatchGame.btn1;wait 300;get mcCon.mcGameContainer.mcMatchGame labelStr;key Escape;get mcCon.mcGameContainer.mcMatchGame labelStr;key Escape;state page|mcCon.mcGameContainer.mcMatchGame labelStr = one|mcCon.mcGameContainer.mcMatchGame labelStr = |page = 1"
"Escape on a page goes to the index, on the index to the start screen|book|key Right;key Right;key Escape;state page;key Escape;get root label;state page|page = 1|root label = play|page = none"
"Escape closes the credits screen|start|tap mcHelp.btnHelp;state creditWindow;key Escape;wait 700;state creditWindow|creditWindow = open|creditWindow = none"
"Space is the pause button|book|key G;key 5;key Enter;wait 300;tap $item;wait 100;state sounds;get btnPause visible;key Space;wait 100;state sounds;get btnPause visible|sounds count = 1|sounds[0] = clip mcCon.mcSound1 * _1|btnPause visible = true|sounds count = 0|btnPause visible = false"
"L is the loop switch|book|state LOOPING;key L;wait 100;state LOOPING;get mcLoop frame;key L;wait 100;state LOOPING|LOOPING = true|LOOPING = false|mcLoop frame = 2|LOOPING = true"
"Tab rings the page's items in reading order; Enter speaks the ringed one|book|key G;key 5;key Enter;wait 300;key Tab;state focus;key Tab;key Tab;state focus;key Tab;state focus;key Enter;wait 100;state sounds;get mcCon.mcLesson highlighted;state focus|focus = mcCon.mcBookMe.btnBookmarks|focus = $item|focus = mcCon.mcLesson.mcBtnCon.btn2|sounds count = 1|sounds[0] = clip mcCon.mcSound1 * _2|mcCon.mcLesson highlighted = btn2|focus = mcCon.mcLesson.mcBtnCon.btn2"
"Shift+Tab walks back and wraps|book|key G;key 5;key Enter;wait 300;key Shift+Tab;key Shift+Tab;key Tab;key Tab;state focus|focus = mcCon.mcBookMe.btnBookmarks"
"Tab on the start screen rings the start button first, then the rest in reading order; Enter starts|start|wait 900;key Tab;state focus;key Tab;state focus;key Tab;state focus;key Shift+Tab;key Shift+Tab;key Enter;wait 100;get root label|focus = btnPlay|focus = btnClose|focus = mcHelp.btnHelp|root label = main"
"the dialog's ring holds its Go button|book|key G;key 9;key Tab;state focus;key Tab;state focus;key Enter;state page|focus = mcPageDialog.btnGo|focus = mcPageDialog.btnGo|page = 9"
"on the index the ring scrolls the sheet to a chapter below and Enter opens it|book|key Tab;key Tab;key Tab;key Tab;key Tab;key Tab;key Tab;state focus;get mcCon.clip shown;key Enter;wait 100;state page|focus = mcCon.clip.mcChaptersBtn.btn6|mcCon.clip shown = true|page = *"
"a pointer press takes the ring away|book|key Tab;state focus;tap btnNext;state focus|focus = mcCon.clip.mcChaptersBtn.btn1|focus = none"
"Tab on a page without items rings nothing|fixture|$(printf 'key Right;%.0s' {1..19})wait 300;state page;key Tab;state focus;key Enter;state page|page = 20|focus = none|page = 20"
"a key name the app does not know is an error line|book|key Nope|error: line 4: key: 'Nope' is not a key name"
)

failures=0
for row in "${cases[@]}"; do
    IFS='|' read -r name where script expected_rest <<<"$row"
    expected=${row#*|*|*|}
    case $where in
        book) prelude=$main; content=$build/content ;;
        start) prelude='wait 100'; content=$build/content ;;
        fixture) prelude=$main; content=$fixture ;;
    esac
    full="$prelude
${script//;/$'\n'}"
    out=$(echo "$full" | "$bin" --headless --content "$content" --store "$store/$RANDOM" \
        --script - 2>/dev/null)
    want=${expected//|/$'\n'}
    # A '*' in an expected line stands for any one word (a frame number, a page).
    pattern=$(printf '%s' "$want" | sed 's/[][\.^$]/\\&/g; s/\*/[^ ]*/g')
    if ! printf '%s\n' "$out" | diff -q <(printf '%s\n' "$want") - >/dev/null &&
        ! [[ $(printf '%s' "$out" | tr '\n' '\001') =~ ^$(printf '%s' "$pattern" | tr '\n' '\001')$ ]]; then
        echo "FAIL: $name
printed:
$out
expected:
$want"
        failures=$((failures + 1))
    fi
done
(( failures == 0 )) || fail "$failures of the keyboard cases"
echo "keyboard checks passed"
