#!/usr/bin/env bash
# Installs whatever Debian packages the project still lacks. As root (or with sudo) it runs
# apt-get itself; otherwise it prints the exact command to run and stops.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done < "$here/packages.txt"
# Some builds of nodejs bring npm with them and conflict with Debian's npm package; ask for that
# package only where no npm is found.
command -v npm >/dev/null 2>&1 || missing+=(npm)

# The browser test's node packages, pinned in package-lock.json, into the clone's node_modules;
# installed again only when the lock file changes.
install_node_packages() {
  local lock="$here/../package-lock.json" stamp="$here/../node_modules/.lumivara-lock"
  [[ -f "$lock" ]] || return 0
  if [[ -f "$stamp" ]] && cmp -s "$lock" "$stamp"; then
    return 0
  fi
  echo "setup: installing the browser test's node packages (npm ci)"
  (cd "$here/.." && npm ci --no-audit --no-fund --loglevel=error) && cp "$lock" "$stamp"
}

if [[ ${#missing[@]} -eq 0 ]]; then
  install_node_packages
  exit 0
fi

install_line="apt-get install -y ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo_cmd=(sudo)
else
  echo "setup: these packages are missing: ${missing[*]}" >&2
  echo "setup: run this, then try again:" >&2
  echo "  sudo apt-get update && sudo $install_line" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
install_node_packages
