#!/usr/bin/env bash
# Installs what building and testing need on a Debian or Ubuntu machine:
# compiler, CMake, Ninja, clang-format, libxml2, libzip, xxHash (the digest
# of the final output), GoogleTest, Google Benchmark, Python 3 (the package
# tests read ZIPs back with its zipfile module) and headless Chromium for the
# test of the explainer's review page.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config clang-format libxml2-dev libzip-dev libxxhash-dev
  libgtest-dev googletest libbenchmark-dev python3 chromium)

missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: please install: ${missing[*]}" >&2
  exit 1
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
    echo "install-deps: run as root or install: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
