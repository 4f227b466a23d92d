#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it with the given arguments. With --web it
# builds the browser version instead and serves it on 127.0.0.1, printing the address to open.
# Without a display and without arguments the autopilot plays the first levels and prints a
# line per level; with arguments the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  # The browser build, served on 127.0.0.1 at a free port (or LOOPSNAKE_WEB_PORT).
  ./scripts/web/install-deps.sh >/dev/null
  source scripts/web/env.sh
  cmake --preset web >/dev/null
  cmake --build --preset web
  exec node tests/web/serve.mjs build/web/site "${LOOPSNAKE_WEB_PORT:-0}"
fi
preset=${LOOPSNAKE_PRESET:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target loopsnake
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ ${#args[@]} -eq 0 ]; then
    echo "run.sh: no display found, the autopilot plays the first levels" >&2
    args=(autoplay --levels 1-3)
  else
    case " ${args[*]} " in
      *" --headless "*|*" validate-data "*|*" autoplay "*|*" --help "*|*" --version "*) ;;
      *) echo "run.sh: no display found, running headless" >&2
         args=(--headless "${args[@]}") ;;
    esac
  fi
fi
exec "build/$preset/loopsnake" "${args[@]}"
