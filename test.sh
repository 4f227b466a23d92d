#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (unit, scenario, render, soak).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
preset=${LOOPSNAKE_PRESET:-release}
export LOOPSNAKE_WERROR=${LOOPSNAKE_WERROR:-${CI:+ON}}
export ALSOFT_DRIVERS=null
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
jobs=$(nproc)
# clang must accept every unit gcc compiled (the fuzz preset builds with clang).
./scripts/clang-syntax.sh "build/$preset"
# The browser build and its tests in headless Chromium (LOOPSNAKE_WEB=0 leaves them out).
if [ "${LOOPSNAKE_WEB:-1}" != 0 ]; then
  ./scripts/web/test.sh "build/$preset/loopsnake"
fi
# Render tests need an X server; Xvfb provides one when the machine has no display.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 540x960x24" ctest --preset "$preset" -j "$jobs"
fi
exec ctest --preset "$preset" -j "$jobs"
