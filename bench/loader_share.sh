#!/usr/bin/env bash
# How much of a typical run (the demo sample) the dynamic loader costs:
# runs build/mefgen on the sample under callgrind and prints the run's
# instructions and the share spent in ld.so. Needs valgrind.
# Usage: bench/loader_share.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/demo/install.sh" "$build" "$work/run" >/dev/null
(cd "$work/run" && valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$build/mefgen" </dev/null >/dev/null 2>"$work/callgrind.err")
total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/callgrind.err")
loader=$(callgrind_annotate --threshold=100 "$work/callgrind.out" 2>/dev/null |
  awk '/ld-linux/ { gsub(",", "", $1); sum += $1 } END { print sum + 0 }')
awk -v total="$total" -v loader="$loader" 'BEGIN {
  printf "instructions: %d, in the dynamic loader: %d (%.0f%%)\n", total, loader, 100 * loader / total
}'
