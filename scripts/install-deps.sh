#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: when everything is present it
# touches no package source at all.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang lld clang-format-14
  libbullet-dev
  libsdl2-dev libepoxy-dev libglm-dev
  libimgui-dev libstb-dev libfreetype-dev fonts-wqy-microhei
  libopenal-dev libsndfile1-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev
  libzip-dev libcurl4-openssl-dev libssl-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri openbox libx11-dev
  python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
