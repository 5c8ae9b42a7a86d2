#!/usr/bin/env bash
# Builds the program and makes docs/screenshots/*.png: the main window during a run and at its
# largest counts, the folder picker, the about box and each page
# of the Settings dialog, grabbed offscreen (no title bars) with the installed Japanese font; the
# same in English in docs/screenshots/en.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${OSTREL_BUILD_PACKAGES[@]}" googletest libgtest-dev

cmake -S . -B build/screenshots -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/screenshots --target ostrel_screenshots -j"$(nproc)" >&2

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
# In Japanese as written (C.UTF-8), and in English into docs/screenshots/en.
for language in C.UTF-8:docs/screenshots en_US.UTF-8:docs/screenshots/en; do
  rm -rf "$scratch/config"
  LC_ALL=${language%%:*} XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime" \
    QT_QPA_PLATFORM=offscreen build/screenshots/tests/ui/ostrel_screenshots "${language#*:}"
done
ls -1 docs/screenshots/*.png docs/screenshots/en/*.png
