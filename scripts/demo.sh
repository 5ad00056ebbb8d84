#!/usr/bin/env bash
# Builds the generator and its validator and runs them on one return of demo/
# in a fresh run folder, build/demo-run, as the host program would, printing
# the final screen.
# Usage: scripts/demo.sh [NAME]
#   NAME is a sample return (demo/returns) or a flawed return (demo/flawed);
#   the default is the first sample, head-of-household.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:-head-of-household}
if [[ "$name" == */* || ! ( -d "$root/demo/returns/$name" || -d "$root/demo/flawed/$name" ) ]]; then
  echo "demo.sh: no return named '$name'. Sample returns:" >&2
  ls -1 "$root/demo/returns" | sed 's/^/  /' >&2
  echo "Flawed returns:" >&2
  ls -1 "$root/demo/flawed" | sed 's/^/  /' >&2
  exit 2
fi
"$root/scripts/install-deps.sh"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$root" -B "$root/build" -G Ninja
cmake --build "$root/build" -j"$jobs" --target mefgen mefvalidate fedpages calpages

run="$root/build/demo-run"
rm -rf "$run"
"$root/demo/install.sh" "$root/build" "$run" "$name"
echo "Running mefgen on $name in $run:"
(cd "$run" && "$root/build/mefgen" </dev/null)

echo
echo "Run folder: $run"
(cd "$run" && find E-FILE E-FBAK PRDATA -type f 2>/dev/null | sort | sed 's/^/  /')

# Packages the final output as a transmitter sends it: build/demo-run/PACKAGE/
# <SubmissionId>.zip. A return whose header names no EFIN (OriginatorGrp) gets a
# placeholder; a refused run leaves no final output and nothing to package.
demo_efin=000000
finals=("$run"/E-FILE/*.IRS)
if [ -f "${finals[0]}" ]; then
  cmake --build "$root/build" -j"$jobs" --target mefpack
  mkdir -p "$run/PACKAGE"
  for final in "${finals[@]}"; do
    efin_option=()
    grep -q "<OriginatorGrp>" "$final" || efin_option=(--efin "$demo_efin")
    id=$("$root/build/mefpack" "${efin_option[@]}" "$final" "$run/PACKAGE")
    echo "Packaged ${final#"$run"/} as PACKAGE/$id.zip"
  done
else
  echo "No final output in E-FILE: nothing to package."
fi
