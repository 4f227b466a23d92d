#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it with the given arguments.
# Without a display the game runs its headless demo.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
preset=${LOOPSNAKE_PRESET:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target loopsnake
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]:-} " in
    *" --headless "*|*" validate-data "*|*" --help "*|*" --version "*) ;;
    *) echo "run.sh: no display found, running the headless demo" >&2
       if [ ${#args[@]} -eq 0 ]; then args=(--seconds 10); fi
       args=(--headless "${args[@]}") ;;
  esac
fi
exec "build/$preset/loopsnake" "${args[@]}"
