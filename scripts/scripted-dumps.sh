#!/usr/bin/env bash
# Plays scripted 60 s headless sessions on levels 1, 5, 20 and 50 (a returning player with hit
# points at level 4, seed 1, the stick circling so loops close) and writes each end-of-run dump to OUT_DIR/level-N.json.
# Two builds that play the same must write byte-identical dumps: the data folder is the same
# path for every run (warnings carry it), recreated empty each time. The log lines go to
# OUT_DIR/level-N.log without their clock times.
# Usage: scripts/scripted-dumps.sh OUT_DIR [BUILD_DIR]   (default build/release)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$1"
game="${2:-$root/build/release}/loopsnake"
data=/tmp/loopsnake-scripted-dumps
export ALSOFT_DRIVERS=null
mkdir -p "$out"
script="$out/steer.txt"
python3 - >"$script" <<'PY'
import math
# Straight ahead for 2 s, then circles one way and the other, alternating every 8 s; the state
# is dumped every 5 s as well as at the end.
t = 2.0
while t < 60:
    turn = 1 if int(t // 8) % 2 == 0 else -1
    a = turn * 1.0 * t
    print(f"{t:.2f} joystick {math.cos(a):.4f} {math.sin(a):.4f}")
    t += 0.1
for s in range(5, 60, 5):
    print(f"{s}.01 dump t{s}")
PY
for level in 1 5 20 50; do
    rm -rf "$data"
    mkdir -p "$data"
    echo "{\"isNewPlay\": false, \"isNewAttack\": false, \"isNewSkill\": false, \"GameLevel\": $level, \"hp\": 4}" >"$data/player_data"
    "$game" --headless --no-debug --seconds 60 --seed 1 --level "$level" --data-dir "$data" \
        --script "$script" --dump "$out/level-$level.json" 2>&1 | sed -E 's/^\[[0-9:.]+\] //' >"$out/level-$level.log"
done
rm -rf "$data"
echo "dumps in $out"
