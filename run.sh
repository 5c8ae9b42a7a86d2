#!/usr/bin/env bash
# Installs what is missing, builds Ostrel and starts the desktop program.
# With arguments, runs ostrel-cli with them instead (see README.md).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${OSTREL_BUILD_PACKAGES[@]}"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" >&2
if [ $# -gt 0 ]; then
  exec build/release/cli/ostrel-cli "$@"
fi
exec build/release/ui/ostrel
