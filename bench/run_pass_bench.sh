#!/usr/bin/env bash
# Measures one file-to-file run of ostrel-cli over a 1 GiB Shift_JIS archive (the defaults and
# the generator's separator) against copying the same file as durably (cat, then sync of the
# copy: the run flushes its output before it takes its name). The two run in turn, A B A B ...,
# OSTREL_BENCH_ROUNDS times (default 5); the ratio is the median of the pairs' ratios. Then the
# peak memory of one run. Builds a Release tree in build/bench-cli; the archive is made once in
# bench/data/. OSTREL_BENCH_CPUS pins the timed runs (a taskset list).
set -euo pipefail
source "$(dirname "$0")/common.sh"
corpus=$data/sjis-1g.txt
cli_release
make_archive "$corpus" --size 1G --encoding sjis --seed 1

out=$(mktemp -d "$data/run-XXXXXX")
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME=$out/config  # no stored settings, and nothing left behind

run="'$cli' --defaults --set 'HonbunSep=$separator' '$corpus' '$out/pass.txt'"
copy="cat '$corpus' > '$out/cat.txt'; sync '$out/cat.txt'"
cat "$corpus" >/dev/null  # both sides find the input in the page cache
compare "file pass / durable copy, time" "rm -f '$out/pass.txt' '$out/cat.txt'" "$run" "$copy"
peak=$(peak_mib "$run")
bytes=$(stat -c %s "$corpus")
printf 'file pass %.0f MB/s, cat + sync %.0f MB/s\n' "$(calc "$bytes / 1e6 / $a_s")" \
  "$(calc "$bytes / 1e6 / $b_s")"
printf 'pass throughput / durable copy: %.2f (target >= 0.75)\n' "$(calc "1 / $ratio")"
printf 'peak memory: %.1f MiB (target: about 30 MiB at any size)\n' "$peak"
