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

    # Level 3: two stones; the loop around the near one breaks it and frees its prop. The
    # steering was found with headless runs (seed 3): head past the stone's side, then turn.
    { cat <<'EOF'
2.00 joystick -0.1715 -0.9852
2.10 joystick -0.2552 -0.9669
2.20 joystick -0.3258 -0.9454
2.30 joystick -0.3795 -0.9252
2.40 joystick -0.4195 -0.9078
2.50 joystick -0.4498 -0.8931
2.60 joystick -0.4736 -0.8807
2.70 joystick -0.4936 -0.8697
2.80 joystick -0.5120 -0.8590
2.90 joystick -0.5316 -0.8470
3.00 joystick -0.5568 -0.8306
3.10 joystick -0.5964 -0.8027
3.20 joystick -0.5457 -0.8380
3.25 joystick -0.7361 -0.6769
3.30 joystick -0.8807 -0.4737
3.35 joystick -0.9705 -0.2411
3.40 joystick -1.0000 0.0065
3.45 joystick -0.9673 0.2537
3.50 joystick -0.8745 0.4851
3.55 joystick -0.7273 0.6864
3.60 joystick -0.5349 0.8449
3.65 joystick -0.3092 0.9510
3.70 joystick -0.0643 0.9979
3.75 joystick 0.1846 0.9828
3.80 joystick 0.4220 0.9066
3.85 joystick 0.6332 0.7740
3.90 joystick 0.8050 0.5933
3.95 joystick 0.9267 0.3757
4.00 joystick 0.9909 0.1347
4.05 joystick 0.9934 -0.1146
4.10 joystick 0.9342 -0.3568
4.15 joystick 0.8169 -0.5768
4.20 joystick 0.6487 -0.7610
4.25 joystick 0.4403 -0.8979
4.30 joystick 0.2045 -0.9789
4.35 joystick -0.0441 -0.9990
4.40 joystick -0.2899 -0.9571
4.45 joystick -0.5176 -0.8556
4.50 joystick -0.7132 -0.7009
4.55 joystick -0.8645 -0.5027
4.60 joystick -0.9620 -0.2732
4.65 joystick -0.9996 -0.0267
4.70 joystick -0.9752 0.2214
4.75 joystick -0.8901 0.4558
4.80 joystick -0.7496 0.6618
4.85 joystick -0.5626 0.8267
4.90 joystick -0.3406 0.9402
4.95 joystick -0.0974 0.9952
5.00 joystick 0.1519 0.9884
5.05 joystick 0.3917 0.9201
5.10 joystick 0.6072 0.7946
5.15 joystick 0.7849 0.6197
5.20 joystick -0.5457 -0.8380
EOF
      echo "5.8 screenshot $out/stones_$lang.png"; } >"$dir/stones.txt"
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
