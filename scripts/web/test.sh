#!/usr/bin/env bash
# The browser part of ./test.sh: installs what it needs, builds the web preset (its dependencies
# come from the cache when they were built before) and runs the browser tests in headless
# Chromium against the test page, side by side with the native binary given as $1.
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:?usage: scripts/web/test.sh NATIVE_BINARY}
node_modules=$(./scripts/web/install-deps.sh | tail -1)
source scripts/web/env.sh
t0=$SECONDS
cmake --preset web >/dev/null
cmake --build --preset web
cmake --build --preset web --target wasm_tests
echo "web: built in $((SECONDS - t0)) s"
# The engine, tables and profile unit tests as wasm32, under node.
for t in engine tables profile; do
  node --no-experimental-fetch "build/web/wasm_tests_$t.js" --gtest_brief=1
done
# What a first visit downloads, each file gzip -9.
total=0
for f in index.html page.js loopsnake.js loopsnake.wasm loopsnake.data sw.js manifest.webmanifest icon.png; do
  total=$((total + $(gzip -9c "build/web/site/$f" | wc -c)))
done
echo "web: a first visit downloads $total bytes (gzip -9)"
export LOOPSNAKE_WEB_NODE_MODULES=$node_modules LOOPSNAKE_WEB_SITE=build/web/site-test LOOPSNAKE_NATIVE=$native
export ALSOFT_DRIVERS=null
node --test tests/web/
