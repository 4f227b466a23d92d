#!/usr/bin/env bash
# Takes the README's screenshots in a 540 x 960 window under Xvfb, in Chinese and in English:
# the start screen, level 1 in play, a loop just closed, a level with stones and a prop, and the
# level-complete panel. Writes docs/screenshots/<scene>_<zh|en>.png.
# Usage: tools/screenshots/screenshots.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
game="$build/loopsnake"
out="$root/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
cd "$root"
export ALSOFT_DRIVERS=null

run() {  # run <data dir> <args...>
    local dir="$1"
    shift
    xvfb-run -a -s "-screen 0 540x960x24" "$game" --no-debug --data-dir "$dir" "$@" >/dev/null 2>"$work/err" ||
        { cat "$work/err" >&2; exit 1; }
}

# Level 1: the snake grows, then a steady right turn closes a loop around the germs ahead.
loop_script() {
    python3 - <<'EOF'
import math
for i in range(40):
    a = 1.5707963 - 5.0 * i * 0.05
    print(f"{3.3 + i * 0.05:.2f} joystick {math.cos(a):.4f} {math.sin(a):.4f}")
print("5.4 joystick 0 -1")
EOF
}

for lang in zh en; do
    name=Chinese
    [ "$lang" = en ] && name=English
    dir="$work/$lang"
    mkdir -p "$dir"
    echo "{\"language\": \"$name\", \"isNewPlay\": false}" >"$dir/player_data"

    run "$dir" --seconds 1.5 --screenshot "$out/start_$lang.png"

    { loop_script; echo "2.6 screenshot $out/play_$lang.png"; echo "4.7 screenshot $out/loop_$lang.png"; } >"$dir/loop.txt"
    run "$dir" --seconds 5 --seed 3 --level 1 --script "$dir/loop.txt"

    # Level 3: two stones; the loop around the near one breaks it and frees its prop.
    cat >"$dir/stones.txt" <<EOF
2.0 joystick -0.6 -0.8
3.4 joystick 0.8 -0.6
3.9 joystick 0.8 0.6
4.4 joystick -0.6 0.8
4.9 joystick -0.8 -0.2
5.6 screenshot $out/stones_$lang.png
EOF
    run "$dir" --seconds 6 --seed 3 --level 3 --script "$dir/stones.txt"
done

# The level-complete panel: the render test plays level 1 to the gate in a window, in both
# languages, and keeps its pictures here.
shots="$work/complete"
mkdir -p "$shots"
(cd "$root" && LOOPSNAKE_KEEP_SHOTS="$shots" xvfb-run -a -s "-screen 0 540x960x24" "$build/tests_render" \
    --gtest_filter='LevelCompleteScreenshot.*' >/dev/null)
cp "$shots/level_complete_Chinese.png" "$out/complete_zh.png"
cp "$shots/level_complete_English.png" "$out/complete_en.png"
ls "$out"
