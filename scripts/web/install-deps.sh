#!/usr/bin/env bash
# Installs what the browser build and its tests need beyond scripts/install-deps.sh: Debian's
# Emscripten, Chromium, dpkg-dev (apt-get source unpacks with it), fonttools, node; then the
# pinned browser driver (tests/web/package-lock.json) into the cache, outside the work tree.
# Prints the node_modules folder on its last line.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
packages=(emscripten chromium dpkg-dev python3-fonttools fonts-wqy-microhei)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "web install-deps: installing ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
cache=${LOOPSNAKE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/loopsnake-web}
key=$(cat "$root/tests/web/package.json" "$root/tests/web/package-lock.json" | sha256sum | cut -c1-16)
dir=$cache/node-$key
if [ ! -f "$dir/.complete" ]; then
  rm -rf "$dir"
  mkdir -p "$dir"
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$dir/"
  (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund >&2)
  touch "$dir/.complete"
fi
echo "$dir/node_modules"
