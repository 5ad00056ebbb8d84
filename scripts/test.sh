#!/usr/bin/env bash
# Builds everything once, with AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-asan and runs every test there. Arguments go to ctest, so
#   scripts/test.sh -R 'DocTable'
# builds as usual and runs only the tests whose names match. Fails when the
# build or a test fails; prints the time taken either way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-asan"
started=$SECONDS
trap 'echo "test.sh: $((SECONDS - started)) s"' EXIT

"$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

# -O1 is the sanitizers' usual level: the build takes less time than at -O2
# and the tests run quicker than at -O0. -g1 keeps file and line in reports.
# A unity build compiles each folder's files in batches of 12, so the
# instrumented headers are read once a batch rather than once a file (a clean
# build in about half the time); a change recompiles only its batch.
cmake -S "$root" -B "$build" -G Ninja -DMEFGEN_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=12 >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@"
