#!/usr/bin/env bash
# The browser benchmark beside the native one (tests/web/bench.mjs): builds both, then runs them
# one after the other in one run, under one X server for the native windows. Not part of ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/../.."
node_modules=$(./scripts/web/install-deps.sh | tail -1)
source scripts/web/env.sh
cmake --preset release >/dev/null && cmake --build --preset release --target loopsnake
cmake --preset web >/dev/null && cmake --build --preset web
LOOPSNAKE_WEB_NODE_MODULES=$node_modules LOOPSNAKE_WEB_SITE=build/web/site-test \
  LOOPSNAKE_NATIVE=build/release/loopsnake xvfb-run -a -s "-screen 0 540x960x24" node tests/web/bench.mjs
