#!/usr/bin/env bash
# Installs what is missing, builds Ostrel and starts the desktop program.
# With arguments, runs ostrel-cli with them instead (see README.md), from the caller's folder,
# so relative paths are the caller's.
set -euo pipefail
repository=$(cd "$(dirname "$0")" && pwd)
source "$repository/scripts/packages.sh"
ensure_packages "${OSTREL_BUILD_PACKAGES[@]}"

build="$repository/build/release"
cmake -S "$repository" -B "$build" -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF >/dev/null
cmake --build "$build" -j"${OSTREL_BUILD_JOBS:-$(nproc)}" >&2
if [ $# -gt 0 ]; then
  exec "$build/cli/ostrel-cli" "$@"
fi
exec "$build/ui/ostrel"
