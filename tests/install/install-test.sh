#!/bin/sh
# Installs the build into a fresh prefix and runs the installed program from elsewhere: it must
# find its own assets (no --assets-dir), and the desktop entry and icon must be in place.
# Usage: install-test.sh BUILD_DIR [CMAKE]
set -eu
build=$1
cmake=${2:-cmake}
prefix=$(mktemp -d /tmp/loopsnake-install-XXXXXX)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/loopsnake share/loopsnake/assets/Config/game_config.json share/applications/loopsnake.desktop \
         share/icons/hicolor/256x256/apps/loopsnake.png; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done
grep -q '^Exec=loopsnake$' "$prefix/share/applications/loopsnake.desktop" || fail "the desktop entry runs no loopsnake"
grep -q '^Icon=loopsnake$' "$prefix/share/applications/loopsnake.desktop" || fail "the desktop entry names no icon"
# A 256 x 256 PNG: the signature, then the IHDR chunk's width and height.
sig=$(head -c 8 "$prefix/share/icons/hicolor/256x256/apps/loopsnake.png" | od -An -tx1 | tr -d ' \n')
[ "$sig" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG"
size=$(head -c 24 "$prefix/share/icons/hicolor/256x256/apps/loopsnake.png" | tail -c 8 | od -An -tx1 | tr -d ' \n')
[ "$size" = "0000010000000100" ] || fail "the icon is not 256 x 256 ($size)"

cd "$prefix"  # away from the source tree, whose assets must not be the ones found
"$prefix/bin/loopsnake" --version | grep -q '^loopsnake [0-9]' || fail "--version prints no version"
data="$prefix/data"
mkdir -p "$data"
printf '{"isNewPlay": false}' > "$data/player_data"
out=$(ALSOFT_DRIVERS=null "$prefix/bin/loopsnake" --headless --seed 1 --level 1 --seconds 3 --no-debug \
      --data-dir "$data" --dump -) || fail "the installed program's headless run failed"
echo "$out" | grep -q '"state": "playing"' || fail "the installed program did not play level 1"
echo "install test: ok"
