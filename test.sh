#!/usr/bin/env bash
# Installs what is missing, builds Ostrel with AddressSanitizer and UndefinedBehaviorSanitizer
# and warnings as errors, checks the format, the English texts and the core with clang-tidy, runs
# every test, the threaded suites under ThreadSanitizer, the memory test that the sanitizers
# cannot run, the package through lintian, each fuzz target for a short while, then the
# Windows build, its tests and installer under wine, and ostrel-cli.exe against the Linux one.
# Prints each stage with its time; fails on any report.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${OSTREL_BUILD_PACKAGES[@]}" "${OSTREL_TEST_PACKAGES[@]}" \
  "${OSTREL_WINDOWS_PACKAGES[@]}"

jobs=${OSTREL_JOBS:-$(nproc)}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
XDG_RUNTIME_DIR="$(mktemp -d)"
export XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=offscreen

started=$SECONDS
# stage NAME COMMAND...: runs one stage, then prints how long it took.
stage() {
  local name=$1 begin=$SECONDS
  shift
  echo "==> $name"
  "$@"
  echo "<== $name: $((SECONDS - begin)) s"
}

check_format() {
  local sources
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t sources < <(git ls-files '*.cpp' '*.h')
  else
    mapfile -t sources < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
  fi
  clang-format --dry-run --Werror "${sources[@]}"
  echo "${#sources[@]} files formatted as .clang-format says"
}

build_sanitized() {
  cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_SANITIZE=ON \
    -DOSTREL_WERROR=ON >/dev/null
  cmake --build build/test -j"$jobs"
}

# The sanitizers' shadow memory does not fit an address-space limit, so the test of running out
# of memory runs in a Release build of its own.
memory_test() {
  cmake -S . -B build/memory -DCMAKE_BUILD_TYPE=Release -DOSTREL_GUI=OFF -DOSTREL_WERROR=ON \
    >/dev/null
  cmake --build build/memory -j"$jobs" --target ostrel-cli cli_test >/dev/null
  build/memory/tests/cli/cli_test \
    --gtest_filter=CliTest.TooLittleMemoryIsAFailureNotAnAbort
}

check_package() {
  cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DOSTREL_TESTS=OFF -DOSTREL_WERROR=ON \
    >/dev/null
  cmake --build build/package -j"$jobs" >/dev/null
  (cd build/package && cpack -G DEB >/dev/null)
  lintian --fail-on error,warning build/package/ostrel_*.deb
}

# The Windows build, cross-built; its tests run under wine.
windows() {
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j"$jobs"
  ctest --preset windows -j"$jobs"
  scripts/windows-parity.sh build/test/cli/ostrel-cli build/windows
}

fuzz() {
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DOSTREL_FUZZ=ON -DOSTREL_TESTS=OFF -DOSTREL_GUI=OFF -DOSTREL_WERROR=ON >/dev/null
  cmake --build build/fuzz -j"$jobs"
  local seconds=${OSTREL_FUZZ_SECONDS:-20} source name corpus
  for source in fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    corpus=$(mktemp -d)
    echo "fuzzing $name for ${seconds}s"
    "build/fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=0 "$corpus" \
      "fuzz/corpus/${name#fuzz_}" >"build/fuzz/$name.log" 2>&1 ||
      { tail -n 60 "build/fuzz/$name.log"; exit 1; }
    rm -rf "$corpus"
  done
}

stage "format (clang-format)" check_format
stage "English texts (i18n/ostrel_en.ts)" python3 scripts/check_english.py
stage "build with ASan and UBSan" build_sanitized
stage "clang-tidy" env OSTREL_JOBS="$jobs" scripts/tidy.sh build/test
stage "tests" ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 600
stage "ThreadSanitizer" env OSTREL_JOBS="$jobs" scripts/tsan.sh
stage "memory test without sanitizers" memory_test
stage "package (lintian)" check_package
stage "fuzzing" fuzz
stage "Windows build and tests under wine" windows
echo "All tests passed in $((SECONDS - started)) s."
