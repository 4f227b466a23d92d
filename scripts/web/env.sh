# Sourced by the browser build's scripts: what Debian's Emscripten needs to run here.
# Its JS tools load acorn and friends from Debian's node module folder.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# emcmake's own emulator flag is refused by newer node; try_run goes through this one instead.
LOOPSNAKE_WEB_NODE="$(command -v node);--no-experimental-fetch"
export LOOPSNAKE_WEB_NODE
