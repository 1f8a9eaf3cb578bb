#!/usr/bin/env bash
# Builds the libraries the engine links, for WebAssembly, from Debian's own source packages:
#   scripts/web/build_deps.sh            builds what is missing or out of date, then says where
#   scripts/web/build_deps.sh --print    prints the install prefix (for the web preset) and stops
#
# Everything lands in a cache outside the clone (LUMIVARA_WEB_CACHE, default
# ~/.cache/lumivara-web), so a machine does it once:
#   apt/      a private apt folder: the machine's configured sources turned into deb-src entries
#   src/      the unpacked source packages, removed again once their library is built
#   prefix/   include/, lib/*.a and lib/pkgconfig/*.pc of every library
#   stamps/   one file per library naming its source version and the flags it was built with;
#             a library is built again only when that line changes
#   em/       emscripten's own cache (EM_CACHE), seeded from the one Debian ships
#
# Only what the app calls is built: no tests, tools, docs or shared libraries; SQLite from its
# amalgamation, HarfBuzz as its single-source build, SDL2 with video, audio, events, timers and
# the little else the window needs. Images go through stb (headers only, from libstb-dev), so
# there is no zlib or libpng to build.
#
# Emscripten 3.1.6 as Debian ships it, and what this script does about it:
#   - its ports download their sources: nothing here asks for one (no -sUSE_SDL=2 and the like),
#     every library is built from its Debian source package instead (SDL's browser audio then
#     needs two JavaScript helpers the SDL port would add: cmake/Web.cmake names them);
#   - from -O1 its JavaScript optimiser (acorn-optimizer.js) needs node's modules: met at the web
#     link, which fails without NODE_PATH=/usr/share/nodejs; set here and by the web build;
#   - its HTML minifier fails from -O2 (a TypeError in its own call of the minifier): met at the
#     web link, which passes -sMINIFY_HTML=0.
set -euo pipefail

cache=${LUMIVARA_WEB_CACHE:-$HOME/.cache/lumivara-web}
prefix=$cache/prefix

if [[ ${1:-} == --print ]]; then
    echo "$prefix"
    exit 0
fi
if [[ $# -gt 0 ]]; then
    echo "usage: $0 [--print]" >&2
    exit 2
fi

for tool in emcc emar emcmake apt-get dpkg-source tclsh make cc; do
    if ! command -v "$tool" >/dev/null; then
        echo "build_deps: $tool is missing; run scripts/setup.sh first" >&2
        exit 1
    fi
done

export EM_CACHE=$cache/em
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=$(nproc)
mkdir -p "$cache" "$prefix/include" "$prefix/lib/pkgconfig" "$cache/stamps" "$cache/src"

# The flags every library is built with; part of every stamp.
web_cflags="-O2"

log() { echo "build_deps: $*"; }

# --- emscripten's cache ---------------------------------------------------------------------
# Debian ships emscripten with its system libraries built. A private cache starts from links to
# them, so nothing is rebuilt; anything emscripten builds later goes into the private copy.
seed_em_cache() {
    local system=/usr/share/emscripten/cache
    [[ -e "$EM_CACHE/sysroot_install.stamp" || ! -d "$system/sysroot" ]] && return 0
    log "seeding emscripten's cache from $system"
    rm -rf "$EM_CACHE"
    mkdir -p "$EM_CACHE"
    cp -as "$system/sysroot" "$EM_CACHE/sysroot"
    cp "$system/sysroot_install.stamp" "$EM_CACHE/"
}

# --- the private apt folder -----------------------------------------------------------------
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list"
          -o "Dir::Etc::sourceparts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache"
          -o "Dir::State::status=/var/lib/dpkg/status"
          -o "Debug::NoLocking=1"
          -o "APT::Sandbox::User=$(id -un)")

# The machine's own sources, each entry turned into its source-package twin: one-line entries
# ("deb URI SUITE...") in sources.list and *.list, deb822 stanzas in *.sources.
write_apt_sources() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    local list=$apt_dir/sources.list.new
    : >"$list"
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f "$f" ]] && sed -n -E 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$f" >>"$list"
    done
    rm -f "$apt_dir"/sources.list.d/*.sources
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f "$f" ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    mv "$list" "$apt_dir/sources.list"
}

apt_update() {
    write_apt_sources
    log "reading the source package lists"
    # A source without source packages (a third-party binary repository) only warns.
    apt-get "${apt_opts[@]}" -qq update || log "some source lists could not be read; going on"
}

# The version apt-get source would fetch, from the name of its .dsc.
source_version() {
    apt-get "${apt_opts[@]}" source --print-uris -qq "$1" 2>/dev/null |
        sed -n -E "s/^'[^']*' ${1}_([^ ]*)\.dsc .*/\1/p" | head -n 1
}

# Unpacks the source package into src/PKG and prints its folder.
fetch_source() {
    local pkg=$1 dir=$cache/src/$1
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" source -qq "$pkg" >/dev/null 2>&1) || {
        echo "build_deps: apt-get source $pkg failed; are the machine's apt sources reachable?" >&2
        exit 1
    }
    # Only the unpacked tree is kept: the tarballs are the bulk of the download.
    find "$dir" -maxdepth 1 -type f -delete
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# build LIB PKG FUNCTION: runs FUNCTION SOURCE_DIR unless LIB's stamp matches PKG's version and
# the flags; the stamp is written only once FUNCTION succeeded.
build() {
    local lib=$1 pkg=$2 fn=$3
    local version stamp=$cache/stamps/$lib
    version=$(source_version "$pkg")
    if [[ -z "$version" ]]; then
        echo "build_deps: no source package $pkg in the machine's apt sources" >&2
        exit 1
    fi
    # The recipe's own text stands for its flags: changing how a library is built rebuilds it.
    local key
    key="$pkg $version | $web_cflags | $(declare -f "$fn" archive write_pc | sha256sum | cut -c1-12)"
    if [[ -f "$stamp" && "$(cat "$stamp")" == "$key" ]]; then
        return 0
    fi
    log "building $lib from $pkg $version"
    local src start=$SECONDS
    src=$(fetch_source "$pkg")
    "$fn" "$src"
    rm -rf "$cache/src/$pkg"
    echo "$key" >"$stamp"
    log "$lib done in $((SECONDS - start)) s"
}

# archive NAME FLAGS...: compiles the C and C++ files listed in `sources` with FLAGS into
# prefix/lib/libNAME.a, one compiler per core.
archive() {
    local name=$1
    shift
    local out=$cache/obj/$name
    rm -rf "$out"
    mkdir -p "$out"
    local f flags
    flags=$(printf '%q ' "$@")
    # Third-party code: its warnings are not ours to mend.
    for f in "${sources[@]}"; do
        local compiler=emcc
        [[ "$f" == *.cc || "$f" == *.cpp ]] && compiler=em++
        echo "$compiler $web_cflags -w $flags -c $(printf %q "$f") -o $out/$(basename "${f%.*}").o"
    done | xargs -d '\n' -P "$jobs" -I{} sh -c '{}'
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "$out"/*.o
    rm -rf "$out"
}

# write_pc NAME VERSION LIBS [CFLAGS]: a pkg-config file for the web prefix.
write_pc() {
    cat >"$prefix/lib/pkgconfig/$1.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for WebAssembly
Version: $2
Libs: -L\${libdir} $3
Cflags: -I\${includedir} ${4:-}
EOF
}

# --- the libraries --------------------------------------------------------------------------

# SDL's own configuration for emscripten (include/SDL_config_emscripten.h) names the drivers;
# their sources are compiled straight from the tree, which on two cores takes a small part of
# the time SDL's CMake spends probing the compiler.
build_sdl2() {
    local src=$1 d
    sources=("$src"/src/*.c)
    for d in atomic audio cpuinfo events file haptic joystick libm locale misc power render \
             sensor stdlib thread timer video audio/emscripten audio/disk audio/dummy \
             filesystem/emscripten haptic/dummy joystick/emscripten loadso/dlopen \
             locale/emscripten misc/emscripten power/emscripten render/software \
             render/opengles2 sensor/dummy thread/generic timer/unix video/emscripten \
             video/yuv2rgb; do
        sources+=("$src/src/$d"/*.c)
    done
    archive SDL2 -I"$src/include" -I"$src/src"
    mkdir -p "$prefix/include/SDL2"
    cp "$src"/include/*.h "$prefix/include/SDL2/"
    local version
    version=$(sed -n -E 's/^set\(SDL_(MAJOR|MINOR|MICRO)_VERSION ([0-9]+)\)/\2/p' "$src/CMakeLists.txt" |
        paste -sd.)
    write_pc sdl2 "$version" -lSDL2 "-I\${includedir}/SDL2 -D_REENTRANT"
}

# FreeType's own "any build tool" recipe (docs/INSTALL.ANY), with only the modules the shipped
# fonts need: TrueType outlines (sfnt, truetype, psnames), the auto-hinter for glyphs without
# hints, and the anti-aliasing rasteriser. A CFF (.otf) or bitmap font would not open; the
# engine logs a font it cannot open. Compressed fonts stay out, so zlib does too.
build_freetype() {
    local src=$1 gen=$cache/obj/freetype-gen
    rm -rf "$gen"
    mkdir -p "$gen"
    cat >"$gen/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
    sed -E 's@^#define (FT_CONFIG_OPTION_USE_(ZLIB|LZW)|FT_CONFIG_OPTION_SVG)$@/* & */@' \
        "$src/include/freetype/config/ftoption.h" >"$gen/ftoption.h"
    sources=()
    local f
    for f in base/ftsystem base/ftinit base/ftdebug base/ftbase base/ftbbox base/ftbitmap \
             base/ftglyph base/ftmm sfnt/sfnt truetype/truetype psnames/psnames autofit/autofit \
             smooth/smooth; do
        sources+=("$src/src/$f.c")
    done
    archive freetype -DFT2_BUILD_LIBRARY -I"$src/include" -I"$gen" \
        "-DFT_CONFIG_MODULES_H=<ftmodule.h>" "-DFT_CONFIG_OPTIONS_H=<ftoption.h>"
    mkdir -p "$prefix/include/freetype2"
    cp -r "$src/include/freetype" "$src/include/ft2build.h" "$prefix/include/freetype2/"
    # The library's own options go with its headers, so the engine sees what was built.
    cp "$gen/ftoption.h" "$prefix/include/freetype2/freetype/config/ftoption.h"
    cp "$gen/ftmodule.h" "$prefix/include/freetype2/freetype/config/ftmodule.h"
    local version
    version=$(sed -n -E 's/^#define FREETYPE_(MAJOR|MINOR|PATCH) +([0-9]+).*/\2/p' \
        "$src/include/freetype/freetype.h" | paste -sd.)
    write_pc freetype2 "$version" -lfreetype "-I\${includedir}/freetype2"
    rm -rf "$gen"
}

build_harfbuzz() {
    local src=$1
    # Shaping only, with HarfBuzz's own OpenType font functions (the engine draws glyphs with
    # FreeType itself); one thread, so no atomics.
    sources=("$src/src/harfbuzz.cc")
    archive harfbuzz -DHB_NO_MT -fno-exceptions -fno-rtti -fno-threadsafe-statics
    mkdir -p "$prefix/include/harfbuzz"
    cp "$src"/src/hb.h "$src"/src/hb-*.h "$prefix/include/harfbuzz/"
    local version
    version=$(sed -n -E 's/^#define HB_VERSION_STRING "(.*)"/\1/p' "$src/src/hb-version.h")
    write_pc harfbuzz "$version" -lharfbuzz "-I\${includedir}/harfbuzz"
}

build_fribidi() {
    local src=$1 version
    version=$(sed -n -E "s/^PACKAGE_VERSION='(.*)'/\1/p" "$src/configure")
    local gen=$cache/obj/fribidi-gen
    rm -rf "$gen"
    mkdir -p "$gen"
    sed -e "s/@FRIBIDI_VERSION@/$version/" -e "s/@FRIBIDI_MAJOR_VERSION@/${version%%.*}/" \
        -e "s/@FRIBIDI_MINOR_VERSION@/$(echo "$version" | cut -d. -f2)/" \
        -e "s/@FRIBIDI_MICRO_VERSION@/$(echo "$version" | cut -d. -f3)/" \
        -e "s/@FRIBIDI_INTERFACE_VERSION@/4/" -e "s/@FRIBIDI_SIZEOF_INT@/4/" \
        -e "s/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@//" -e "s/@SIZEOF_INT@/4/" \
        "$src/lib/fribidi-config.h.in" >"$gen/fribidi-config.h"
    printf '#define HAVE_STRINGIZE 1\n#define HAVE_STDLIB_H 1\n#define HAVE_STRING_H 1\n#define HAVE_MEMSET 1\n#define HAVE_MEMMOVE 1\n#define STDC_HEADERS 1\n' >"$gen/config.h"
    sources=("$src"/lib/*.c)
    archive fribidi -DHAVE_CONFIG_H -DFRIBIDI_LIB_STATIC -I"$gen" -I"$src/lib"
    mkdir -p "$prefix/include/fribidi"
    cp "$src"/lib/fribidi*.h "$gen/fribidi-config.h" "$prefix/include/fribidi/"
    write_pc fribidi "$version" -lfribidi "-I\${includedir}/fribidi -DFRIBIDI_LIB_STATIC"
    rm -rf "$gen"
}

build_sqlite() {
    local src=$1 b=$cache/obj/sqlite
    rm -rf "$b"
    mkdir -p "$b"
    # The amalgamation is generated by the host's compiler and tclsh from the full tree.
    (cd "$b" && "$src/configure" --disable-tcl --disable-readline >/dev/null &&
        make -j "$jobs" sqlite3.c >/dev/null)
    # One thread, no extensions loaded at run time.
    sources=("$b/sqlite3.c")
    archive sqlite3 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED \
        -DSQLITE_DQS=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_SHARED_CACHE
    cp "$b/sqlite3.h" "$prefix/include/"
    write_pc sqlite3 "$(cat "$src/VERSION")" -lsqlite3
    rm -rf "$b"
}

build_pugixml() {
    local src=$1
    sources=("$src/src/pugixml.cpp")
    archive pugixml -fexceptions
    cp "$src/src/pugixml.hpp" "$src/src/pugiconfig.hpp" "$prefix/include/"
    local version
    version=$(sed -n -E 's/^#\s*define PUGIXML_VERSION ([0-9]+).*/\1/p' "$src/src/pugixml.hpp")
    write_pc pugixml "$((version / 1000)).$((version % 1000 / 10))" -lpugixml
}

build_ogg() {
    local src=$1
    mkdir -p "$prefix/include/ogg"
    sed -e 's/@INCLUDE_INTTYPES_H@/1/' -e 's/@INCLUDE_STDINT_H@/1/' -e 's/@INCLUDE_SYS_TYPES_H@/1/' \
        -e 's/@SIZE16@/int16_t/' -e 's/@USIZE16@/uint16_t/' -e 's/@SIZE32@/int32_t/' \
        -e 's/@USIZE32@/uint32_t/' -e 's/@SIZE64@/int64_t/' -e 's/@USIZE64@/uint64_t/' \
        "$src/include/ogg/config_types.h.in" >"$prefix/include/ogg/config_types.h"
    cp "$src/include/ogg/ogg.h" "$src/include/ogg/os_types.h" "$prefix/include/ogg/"
    sources=("$src/src/framing.c" "$src/src/bitwise.c")
    archive ogg -I"$prefix/include"
    write_pc ogg "$(sed -n -E 's/^PACKAGE_VERSION=.(.*)./\1/p' "$src/configure")" -logg
}

build_vorbis() {
    local src=$1 f
    # Decoding only: the encoder and the tuning tools stay out.
    sources=()
    for f in mdct smallft block envelope window lsp lpc analysis synthesis psy info floor1 floor0 \
             res0 mapping0 registry codebook sharedbook lookup bitrate vorbisfile; do
        sources+=("$src/lib/$f.c")
    done
    archive vorbis -I"$src/include" -I"$src/lib" -I"$prefix/include"
    mkdir -p "$prefix/include/vorbis"
    cp "$src"/include/vorbis/codec.h "$src"/include/vorbis/vorbisfile.h "$prefix/include/vorbis/"
    local version
    version=$(sed -n -E 's/^PACKAGE_VERSION=.(.*)./\1/p' "$src/configure")
    write_pc vorbis "$version" "-lvorbis -logg"
    write_pc vorbisfile "$version" "-lvorbis -logg"
}

build_ebur128() {
    local src=$1
    sources=("$src/ebur128/ebur128.c")
    archive ebur128 -I"$src/ebur128/queue"
    cp "$src/ebur128/ebur128.h" "$prefix/include/"
    local version
    version=$(sed -n -E 's/^set\(EBUR128_VERSION ([0-9.]+)\)/\1/p' "$src/ebur128/CMakeLists.txt")
    write_pc libebur128 "$version" -lebur128
}

# --------------------------------------------------------------------------------------------
start=$SECONDS
seed_em_cache
apt_update
build sdl2 libsdl2 build_sdl2
build freetype freetype build_freetype
build harfbuzz harfbuzz build_harfbuzz
build fribidi fribidi build_fribidi
build sqlite3 sqlite3 build_sqlite
build pugixml pugixml build_pugixml
build ogg libogg build_ogg
build vorbis libvorbis build_vorbis
build ebur128 libebur128 build_ebur128
rm -rf "$cache/obj"
log "the web libraries are in $prefix ($((SECONDS - start)) s)"
