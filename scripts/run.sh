#!/usr/bin/env bash
# Sets up, builds everything and starts the app. Extra arguments go to the app, e.g.
#   scripts/run.sh --headless --script my-script.txt
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/app/lumivara "$@"
