#!/usr/bin/env bash
# Checks that every C++ file in the tree is formatted by the pinned clang-format (output differs
# between versions, so only clang-format-14 counts). Names each file that differs; exits 1 if any.
# With --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is not installed (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.hpp' 2>/dev/null || find app src tests bench fuzz tools -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
# --dry-run names each differing line as "file:line:col: warning: ..."; keep the file names.
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" "$formatter" --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: \(warning\|error\).*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  while read -r f; do echo "check-format: $f is not formatted (run scripts/check-format.sh --fix)"; done <<<"$bad"
  exit 1
fi
