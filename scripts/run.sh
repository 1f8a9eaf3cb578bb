#!/usr/bin/env bash
# Sets up, builds everything and starts the app. Extra arguments go to the app, e.g.
#   scripts/run.sh --headless --script my-script.txt
# With --web it builds the web build instead and serves it on the loopback address:
#   scripts/run.sh --web [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if [[ "${1:-}" == "--web" ]]; then
  shift
  # The content tools run natively: the desktop build makes the content the web build packs.
  cmake --preset default >/dev/null
  cmake --build --preset default --target content
  scripts/web/build_deps.sh
  cmake --preset web >/dev/null
  cmake --build --preset web
  exec node web/serve.mjs build-web/web "$@"
fi
cmake --preset default >/dev/null
cmake --build --preset default
exec build/app/lumivara "$@"
