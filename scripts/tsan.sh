#!/usr/bin/env bash
# scripts/tsan.sh -- builds the suites that run threads with ThreadSanitizer (build/tsan) and
# runs them; fails on any race report. ./test.sh runs it; it needs no window system.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each suite drives the reading, writing or committing threads of a pass, or threads of its own.
suites=(
  platform/file_system_test      # outputs written and committed behind the pass
  platform/deferred_commits_test # the committing thread of a folder run
  platform/read_ahead_test       # a reading thread that waits for input
  platform/file_prefetch_test    # the threads that read a folder's files ahead
  engine/line_reader_test        # the read-ahead thread
  engine/line_list_test
  engine/file_pass_test          # read-ahead and write-behind in one pass
  engine/parallel_pass_test      # the workers of a parallel pass
  engine/chunk_read_ahead_test   # the reading thread of a parallel pass
  batch/start_command_test       # folder runs with deferred commits
  batch/folder_jobs_test         # folder runs that read their files ahead
  settings/sqlite_registry_test  # two writers on one settings file
)

jobs=${OSTREL_JOBS:-$(nproc)}
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOSTREL_TSAN=ON -DOSTREL_GUI=OFF \
  -DOSTREL_WERROR=ON >/dev/null
# Named after --, so that the build tool makes them side by side.
cmake --build build/tsan -j"$jobs" -- "${suites[@]##*/}"

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
for suite in "${suites[@]}"; do
  echo "ThreadSanitizer: $suite"
  "build/tsan/tests/$suite" --gtest_brief=1 > "build/tsan/${suite##*/}.log" 2>&1 ||
    { tail -n 80 "build/tsan/${suite##*/}.log"; exit 1; }
done
