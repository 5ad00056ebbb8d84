#!/usr/bin/env bash
# Sets up a run folder as the host program leaves it for the generator: one
# sample return (or flawed return) with its CURFILE.TXT and print data, the
# mapping scripts in MEF2020, the validator with the demo schemas and the
# project's business rules in XUS2020, and an empty E-FILE folder. A
# sample's own MEF2020 or schemas files replace the shared ones of the same
# name.
# Usage: demo/install.sh BUILD_DIR RUN_FOLDER [NAME]
#   NAME is a folder of demo/returns or demo/flawed; the default is the first
#   sample return, head-of-household.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
run=${2:?run folder}
name=${3:-head-of-household}

sample=""
for kind in returns flawed; do
  if [[ -d "$here/$kind/$name" && "$name" != */* && "$name" != .* ]]; then
    sample="$here/$kind/$name"
  fi
done
if [[ -z "$sample" ]]; then
  echo "install.sh: no sample named '$name'; choose one of:" >&2
  (cd "$here" && ls -1 returns flawed | grep -v ':$' | grep -v '^$' | sed 's/^/  /') >&2
  exit 2
fi

mkdir -p "$run/E-FILE" "$run/XUS2020" "$run/MEF2020"
cp "$here"/MEF2020/*.hss "$run/MEF2020/"
cp "$build/mefvalidate" "$run/XUS2020/XMLSchemaValidator.exe"
rm -rf "$run/XUS2020/schemas" "$run/XUS2020/rules"
cp -r "$here/schemas" "$run/XUS2020/schemas"
cp -r "$here/../validator/rules" "$run/XUS2020/rules"

cp "$sample/CURFILE.TXT" "$run/"
cp -r "$sample/PRDATA" "$run/"
if [[ -d "$sample/MEF2020" ]]; then cp "$sample"/MEF2020/*.hss "$run/MEF2020/"; fi
if [[ -d "$sample/schemas" ]]; then cp -r "$sample/schemas/." "$run/XUS2020/schemas/"; fi
