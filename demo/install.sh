#!/usr/bin/env bash
# Sets up a run folder as the host program leaves it for the generator: the
# sample return and CURFILE.TXT, the mapping scripts in MEF2020, the
# validator with its demo schemas and the project's business rules in XUS2020,
# and an empty E-FILE folder.
# Usage: demo/install.sh BUILD_DIR RUN_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
run=${2:?run folder}

mkdir -p "$run/E-FILE" "$run/XUS2020"
cp -r "$here/sample/." "$run/"
cp "$build/mefvalidate" "$run/XUS2020/XMLSchemaValidator.exe"
rm -rf "$run/XUS2020/schemas" "$run/XUS2020/rules"
cp -r "$here/schemas" "$run/XUS2020/schemas"
cp -r "$here/../validator/rules" "$run/XUS2020/rules"
