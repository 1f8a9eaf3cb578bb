#!/usr/bin/env bash
# Packs a desktop build's built content for the browser:
#   web/pack_content.sh CONTENT_DIR OUTPUT_DIR STAGE_DIR [VORBIS_QUALITY]
# makes OUTPUT_DIR/lumivara.data and its loader OUTPUT_DIR/lumivara.data.js, which place the files
# under /content in the program's file system. STAGE_DIR keeps the trimmed copy between runs, so
# a recording is encoded again only when its source changed.
#
# Left out, since the app never reads them: the build's manifest, stamp and voice cache (the
# synthesised voice before encoding), the studio's recording plan, CMake's own files, and the
# bold faces of the Arabic and Urdu families (each missing face is one line in the debug log).
# The recordings are encoded again as Ogg Vorbis at the lowest quality (-1 unless given: about
# 40 kb/s for a mono voice, the speech band whole, nothing kept above 14 kHz), which keeps every
# sample count, so the end frames laid out on them still hold; the recordings go from about
# 41 MB to 18 (24 at quality 0).
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 ]]; then
    echo "usage: $0 CONTENT_DIR OUTPUT_DIR STAGE_DIR [VORBIS_QUALITY]" >&2
    exit 2
fi
content=$1
output=$2
stage=$3
quality=${4:--1}

for need in library sound fonts; do
    if [[ ! -d "$content/$need" ]]; then
        echo "pack_content: $content has no $need/ folder; build the desktop content first" \
             "(cmake --build --preset default --target content)" >&2
        exit 1
    fi
done
packager=${EMSCRIPTEN_FILE_PACKAGER:-/usr/share/emscripten/tools/file_packager.py}
if [[ ! -f "$packager" ]]; then
    echo "pack_content: emscripten's file packager is not at $packager (apt-get install emscripten)" >&2
    exit 1
fi
for tool in oggdec oggenc; do
    command -v "$tool" >/dev/null || { echo "pack_content: $tool is missing (vorbis-tools)" >&2; exit 1; }
done

mkdir -p "$output" "$stage/sound"

# Everything but the recordings is linked into the stage afresh, so a file the content build
# removed leaves the pack too.
for folder in library art config self_advert fonts; do
    rm -rf "${stage:?}/$folder"
    [[ -d "$content/$folder" ]] && cp -al "$content/$folder" "$stage/$folder"
done
# Bold text is Latin only (set in the sans family), so the Arabic and Urdu bold faces stay out.
rm -f "$stage"/fonts/Amiri-Bold.ttf "$stage"/fonts/Scheherazade*-Bold.ttf \
      "$stage"/fonts/NotoNastaliqUrdu-Bold.ttf

# Recordings: one encoder per core; a recording whose encoded copy is newer than its source is
# kept, unless the quality changed. oggdec writes a WAV that oggenc reads from the pipe.
if [[ ! -e "$stage/.quality-$quality" ]]; then
    rm -rf "${stage:?}/sound" "$stage"/.quality-*
    mkdir -p "$stage/sound"
fi
for old in "$stage"/sound/*; do
    [[ -e "$old" ]] || continue
    [[ -e "$content/sound/$(basename "$old")" ]] || rm -f "$old"
done
export stage quality
encode_one() {
    local src=$1 name
    name=$(basename "$src")
    local dst="$stage/sound/$name" tmp="$stage/sound/.$name.part"
    [[ -e "$dst" && ! "$src" -nt "$dst" ]] && return 0
    if [[ "$name" == *.ogg ]] &&
        oggdec -Q -o - "$src" 2>/dev/null | oggenc -Q -q "$quality" -o "$tmp" - 2>/dev/null; then
        mv "$tmp" "$dst"
        return
    fi
    # Not Vorbis, or one the decoder refuses: it goes as it is, and the app says what it makes
    # of it, as it would on the desktop.
    [[ "$name" == *.ogg ]] && echo "pack_content: $name could not be encoded again; packed as it is" >&2
    cp "$src" "$tmp" && mv "$tmp" "$dst"
}
export -f encode_one
find "$content/sound" -maxdepth 1 -type f -print0 |
    xargs -0 -r -P "$(nproc)" -n 16 bash -c \
        'set -o pipefail; for f; do encode_one "$f" || { echo "pack_content: cannot write $f" >&2; exit 255; }; done' _
touch "$stage/.quality-$quality"

# The packager names files by their path under the stage; dot files (the quality stamp, any
# half-written recording) stay out.
stage=$(realpath "$stage")
if ! said=$(python3 "$packager" "$output/lumivara.data" --preload "$stage@/content" \
                --exclude '*/.*' --js-output="$output/lumivara.data.js" --no-node 2>&1); then
    echo "$said" >&2
    echo "pack_content: the file packager failed" >&2
    exit 1
fi

files=$(find "$stage" -type f ! -name '.*' | wc -l)
bytes=$(stat -c %s "$output/lumivara.data")
echo "pack_content: $files files, $((bytes / 1024)) KiB in $output/lumivara.data" \
     "(recordings at Vorbis quality $quality)"
