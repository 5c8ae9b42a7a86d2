#!/usr/bin/env bash
# Builds the program and makes docs/screenshots/*.png: the main window during a run and each page
# of the Settings dialog, grabbed offscreen (no title bars) with the installed Japanese font.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${OSTREL_BUILD_PACKAGES[@]}" googletest libgtest-dev

cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/screenshots --target ostrel_screenshots -j"$(nproc)" >&2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
  build/screenshots/tests/ui/ostrel_screenshots docs/screenshots
ls -1 docs/screenshots/*.png
