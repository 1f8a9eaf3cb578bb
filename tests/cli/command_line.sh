#!/usr/bin/env bash
# The command line, one case a row: help and version on standard output with status 0; an
# unknown option, a missing or empty value, a bad number or a window-only mix printed with the
# usage on standard error and status 2, before any window or content is touched.
set -u
bin=$1
build=$2
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $build/CMakeCache.txt"

# arguments | exit status | stream that must hold the text (out/err) | a line it must hold
cases=(
  "--help|0|out|^  --content DIR "
  "-h|0|out|^usage: lumivara "
  "--help|0|out|^  F11 "
  "--version|0|out|^lumivara ${version//./\\.}\$"
  "--bogus|2|err|^lumivara: unknown option '--bogus'\$"
  "--bogus|2|err|^usage: lumivara "
  "--headless --content|2|err|^lumivara: --content needs a value \\(DIR\\)\$"
  "--headless --store=|2|err|needs a value \\(DIR\\), not an empty one"
  "--headless --seed x1|2|err|^lumivara: --seed needs a whole number, not 'x1'\$"
  "--help=yes|2|err|^lumivara: --help takes no value\$"
  "--script $work/s|2|err|^lumivara: --script works with --headless only\$"
  "--headless --seed=7 --store=$work/store --content=$work/none|2|err|content"
)

for row in "${cases[@]}"; do
  IFS='|' read -r args want_exit stream want <<<"$row"
  read -r -a argv <<<"$args"
  # No display, so a case that wrongly reached the window would fail loudly instead of opening.
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
    "$bin" "${argv[@]}" >"$work/out" 2>"$work/err" </dev/null
  rc=$?
  [[ $rc -eq $want_exit ]] || fail "'$args': exit $rc, expected $want_exit; stderr: $(head -3 "$work/err")"
  grep -Eq -- "$want" "$work/$stream" || fail "'$args': std$stream lacks /$want/:
$(cat "$work/$stream")"
  other=err; [[ $stream == err ]] && other=out
  [[ ! -s $work/$other ]] || fail "'$args': std$other should be empty: $(head -3 "$work/$other")"
done
echo "command line checks passed"
