#!/usr/bin/env bash
# Fails when a source file of mefgen includes a header from a higher layer.
# The layers, from the top: driver -> mapping -> values -> common -> platform;
# a folder may include its own headers and those of the folders below it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

rank() {
  case "$1" in
    platform) echo 0 ;; common) echo 1 ;; values) echo 2 ;; mapping) echo 3 ;; driver) echo 4 ;;
    *) echo -1 ;;
  esac
}

status=0
for file in mefgen/*/*.h mefgen/*/*.cc; do
  folder=$(basename "$(dirname "$file")")
  own=$(rank "$folder")
  [ "$own" -ge 0 ] || continue
  while IFS= read -r included; do
    target=$(rank "$included")
    if [ "$target" -gt "$own" ]; then
      echo "$file: includes mefgen/$included/, a layer above $folder/" >&2
      status=1
    fi
  done < <(sed -n 's|^#include "mefgen/\([a-z_]*\)/.*"|\1|p' "$file")
done

# The validator and the record-page libraries stand beside the generator.
if grep -rn '#include "mefgen/' validator recordpages >&2; then
  echo "validator/ and recordpages/ must not include the generator" >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "layers: no include goes up"
exit "$status"
