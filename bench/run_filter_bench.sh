#!/usr/bin/env bash
# The line filter alone (bench/filter_bench.cpp), UTF8OUT against Shift_JIS out, over a 20 MiB
# archive in mixed JIS/EUC-JP/Shift_JIS with both conversions on, then with MIMEALL over a
# 20 MiB Shift_JIS one; each OSTREL_BENCH_RUNS times (default 3), best of 25 rounds a run.
# The tree is built with functions and loops aligned to 64 bytes: a change elsewhere in the
# program then cannot move these figures by where it places the filter's loops, which moved
# them by up to 3 % between builds of the same code.
set -euo pipefail
source "$(dirname "$0")/common.sh"
mixed=$data/mixed-20m.txt
sjis=$data/sjis-20m.txt
build_release bench-filter ostrel-filter-bench -- -DOSTREL_GUI=OFF \
  "-DCMAKE_CXX_FLAGS=-falign-functions=64 -falign-loops=64"
bench=$repo/build/bench-filter/bench/ostrel-filter-bench
make_archive "$mixed" --size 20M --encoding mixed --seed 1
make_archive "$sjis" --size 20M --encoding sjis --seed 1
printf 'machine: %s processors, %s\n' "$(nproc)" \
  "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
for run in $(seq "${OSTREL_BENCH_RUNS:-3}"); do
  printf 'run %d, both conversions: ' "$run"
  pinned "$bench" --jis-sjis --mime-decode --separator "$separator" --rounds 25 "$mixed"
  printf 'run %d, MIME_DECODE and MIMEALL: ' "$run"
  pinned "$bench" --mime-decode --mimeall --separator "$separator" --rounds 25 "$sjis"
done
