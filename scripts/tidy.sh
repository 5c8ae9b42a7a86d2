#!/usr/bin/env bash
# scripts/tidy.sh BUILD_DIR -- runs clang-tidy with the checks of .clang-tidy over the sources of
# the core libraries in BUILD_DIR's compile database; fails on any finding. ./test.sh runs it.
# Sources built against Qt Widgets (the windows, the Settings dialog) are left out: their Qt
# headers would multiply the time for checks that find little there.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/tidy.sh BUILD_DIR}
jobs=${OSTREL_JOBS:-$(nproc)}

mapfile -t sources < <(python3 - "$build/compile_commands.json" "$PWD" <<'PYTHON'
import json, re, sys
database, root = sys.argv[1], sys.argv[2]
core = re.compile(re.escape(root) + r"/(bytes|charset|platform|i18n|codec|engine|settings|batch|cli)/")
for entry in json.load(open(database)):
    command = entry.get("command") or " ".join(entry["arguments"])
    if core.match(entry["file"]) and "QtWidgets" not in command:
        print("^" + re.escape(entry["file"]) + "$")
PYTHON
)
[ ${#sources[@]} -gt 0 ] || { echo "no core sources in $build/compile_commands.json" >&2; exit 1; }

echo "clang-tidy: ${#sources[@]} sources"
# The database may come from GCC, whose warning options clang does not all know.
status=0
run-clang-tidy-14 -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
  "${sources[@]}" > "$build/clang-tidy.log" 2>&1 || status=$?
# Without its colours and the command lines it echoes, the log is the findings alone.
sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -Ev '^clang-tidy-14 |^[0-9]+ warnings? generated\.$' || true
exit "$status"
