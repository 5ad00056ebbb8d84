#!/usr/bin/env bash
# Builds the generator and its validator and runs them on the bundled sample
# return in a fresh run folder, build/demo-run, as the host program would.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" -j"$jobs" --target mefgen mefvalidate fedpages calpages

run="$root/build/demo-run"
rm -rf "$run"
"$root/demo/install.sh" "$root/build" "$run"
(cd "$run" && "$root/build/mefgen" </dev/null)

echo
echo "Run folder: $run"
(cd "$run" && find E-FILE E-FBAK PRDATA -type f 2>/dev/null | sort | sed 's/^/  /')
