#!/usr/bin/env bash
# The long run of the action kill harness (tests/soak/ActionCrashSoakTest.cpp): every player action
# played in the real binary and killed ROUNDS times the moment each of its saves reaches the disk,
# and RANDOM times at random moments; prints the kills and the mixed states found per action.
# Usage: scripts/action-kill-soak.sh [ROUNDS (default 100)] [RANDOM (default 100)]
# LOOPSNAKE_BINARY=path runs the harness against another build of the game.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${LOOPSNAKE_PRESET:-release}
export ALSOFT_DRIVERS=null
cmake --build --preset "$preset" --target tests_soak loopsnake >/dev/null
LOOPSNAKE_KILL_ROUNDS=${1:-100} LOOPSNAKE_RANDOM_KILLS=${2:-100} \
  exec "build/$preset/tests_soak" --gtest_filter='Actions/ActionCrashSoak.*'
