#!/usr/bin/env bash
# Makes docs/contact_sheet.png: the book's 64 pages at a glance, each as the headless app draws
# it a moment after the page opens, eight to a row with its number under it.
#   scripts/contact_sheet.sh [BUILD_DIR]     (default: build; the app and its content built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
app="$build/app/lumivara"
[[ -x $app ]] || { echo "contact_sheet: no $app; build first (scripts/run.sh or cmake --build)" >&2; exit 1; }
command -v montage >/dev/null || { echo "contact_sheet: montage (imagemagick) is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script="$work/script.txt"
{
  echo "wait 100"; echo "tap btnPlay"; echo "wait 800"
  for n in $(seq 1 64); do
    # Through the go-to-page dialog, as a learner would.
    echo "tap btnPage"; echo "wait 100"
    echo "key mcPageDialog.txtPage 8"; echo "key mcPageDialog.txtPage 8"
    echo "type mcPageDialog.txtPage $n"; echo "tap mcPageDialog.btnGo"; echo "wait 700"
    printf 'screenshot %s/p%02d.png\n' "$work" "$n"
  done
} > "$script"
"$app" --headless --content "$build/content" --store "$work/store" --script "$script" >/dev/null

montage "$work"/p*.png -resize 150x267 -tile 8x -geometry +6+6 \
  -title "Lumivara: the book's 64 pages" -label '%t' -set label '%t' \
  -pointsize 14 -background '#f4dfb6' PNG8:docs/contact_sheet.png 2>/dev/null ||
  montage "$work"/p*.png -resize 150x267 -tile 8x -geometry +6+6 -background '#f4dfb6' \
    docs/contact_sheet.png
echo "contact_sheet: docs/contact_sheet.png"
