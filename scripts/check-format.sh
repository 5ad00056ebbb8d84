#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it.
# Exits 77 (skipped) where clang-format is not installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if ! command -v clang-format >/dev/null 2>&1; then
  echo "format: clang-format is not installed" >&2
  exit 77
fi
files=$(git ls-files '*.h' '*.cc' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.h' -o -name '*.cc' \) -print)
if ! echo "$files" | xargs clang-format --dry-run --Werror; then
  echo "format: run clang-format -i on the files above" >&2
  exit 1
fi
echo "format: every file is formatted"
