#!/usr/bin/env bash
# Checks that clang accepts every translation unit of a build that gcc compiled: runs clang's
# front end (-fsyntax-only, no code generation) with each unit's own flags from the build's
# compile database. Catches what only clang refuses without building the clang presets.
# Usage: scripts/clang-syntax.sh [BUILD_DIR] (default build/release). Exits 1 if any unit fails.
set -euo pipefail
cd "$(dirname "$0")/.."
db=${1:-build/release}/compile_commands.json
if [ ! -f "$db" ]; then
  echo "clang-syntax: $db not found (configure the build first)" >&2
  exit 2
fi
exec python3 - "$db" "${CLANG_SYNTAX_JOBS:-$(nproc)}" <<'PY'
import json, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

db, jobs = sys.argv[1], int(sys.argv[2])

def check(entry):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    while args and not args[0].endswith(("g++", "gcc", "c++", "cc", "clang++", "clang")):
        args.pop(0)  # a compiler launcher (ccache)
    args[0] = "clang++-14" if entry["file"].endswith(".cpp") else "clang-14"
    if "-o" in args:
        i = args.index("-o")
        del args[i:i + 2]
    args.append("-fsyntax-only")
    r = subprocess.run(args, cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], r.returncode, r.stderr

entries = json.load(open(db))
with ThreadPoolExecutor(jobs) as pool:
    results = list(pool.map(check, entries))
failed = [r for r in results if r[1] != 0]
for name, _, err in failed:
    print(f"clang-syntax: clang refuses {name}\n{err}", file=sys.stderr)
print(f"clang-syntax: {len(results) - len(failed)} of {len(results)} translation units accepted")
sys.exit(1 if failed else 0)
PY
