#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it with the given arguments.
# Without a display and without arguments the autopilot plays the first levels and prints a
# line per level; with arguments the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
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
