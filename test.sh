#!/usr/bin/env bash
# Installs what is missing, builds Ostrel with AddressSanitizer and UndefinedBehaviorSanitizer
# and warnings as errors, checks the core with clang-tidy, runs every test, the threaded suites
# under ThreadSanitizer, then each fuzz target for a short while; then the Windows build, its
# tests and installer under wine, and ostrel-cli.exe against the Linux one. Fails on any report.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${OSTREL_BUILD_PACKAGES[@]}" "${OSTREL_TEST_PACKAGES[@]}" \
  "${OSTREL_WINDOWS_PACKAGES[@]}"

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export XDG_RUNTIME_DIR="$(mktemp -d)"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_SANITIZE=ON -DOSTREL_WERROR=ON \
  >/dev/null
cmake --build build/test -j"$jobs"
OSTREL_JOBS=$jobs scripts/tidy.sh build/test
ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 600
OSTREL_JOBS=$jobs scripts/tsan.sh

cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DOSTREL_FUZZ=ON -DOSTREL_TESTS=OFF -DOSTREL_GUI=OFF -DOSTREL_WERROR=ON >/dev/null
cmake --build build/fuzz -j"$jobs"
seconds=${OSTREL_FUZZ_SECONDS:-20}
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  corpus=$(mktemp -d)
  echo "fuzzing $name for ${seconds}s"
  "build/fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=0 "$corpus" \
    "fuzz/corpus/${name#fuzz_}" > "build/fuzz/$name.log" 2>&1 ||
    { tail -n 60 "build/fuzz/$name.log"; exit 1; }
  rm -rf "$corpus"
done
# The Windows build, cross-built, its tests run under wine.
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$jobs"
ctest --preset windows -j"$jobs"
scripts/windows-parity.sh build/test/cli/ostrel-cli build/windows

echo "All tests passed."
