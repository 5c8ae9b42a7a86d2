#!/usr/bin/env bash
# Measures the file pass over a 1 GiB Shift_JIS archive against copying the same file with the
# same durability (cat, then sync of the copy; the pass flushes its output before the rename).
# Builds a Release tree in build/bench; the archive is made once in bench/data/. Each side runs
# OSTREL_BENCH_ROUNDS times (default 3), in turn, and the fastest run of each counts, so that a
# busy moment of the machine does not decide the ratio.
set -euo pipefail
source "$(dirname "$0")/common.sh"
corpus=$data/sjis-1g.txt
build_release bench ostrel-pass-bench -- -DOSTREL_GUI=OFF
bench=$repo/build/bench/bench/ostrel-pass-bench
make_archive "$corpus" --size 1G --encoding sjis --seed 1

out=$(mktemp -d "$data/run-XXXXXX")
trap 'rm -rf "$out"' EXIT

# Value of key=... in a line of key=value pairs.
field() { tr ' ' '\n' <<<"$1" | sed -n "s/^$2=//p"; }

rounds=${OSTREL_BENCH_ROUNDS:-3}
bytes=$(stat -c %s "$corpus")
pass_mb_per_s=0
cat_mb_per_s=0
for _ in $(seq "$rounds"); do
  run=$("$bench" --separator "$separator" "$corpus" "$out/pass.txt")
  rm -f "$out/pass.txt"
  if greater "$(field "$run" mb_per_s)" "$pass_mb_per_s"; then
    pass=$run
    pass_mb_per_s=$(field "$run" mb_per_s)
  fi

  start=$(date +%s.%N)
  cat "$corpus" > "$out/cat.txt"
  sync "$out/cat.txt"
  end=$(date +%s.%N)
  rm -f "$out/cat.txt"
  mb_per_s=$(calc "$bytes / 1000000 / ($end - $start)")
  if greater "$mb_per_s" "$cat_mb_per_s"; then cat_mb_per_s=$mb_per_s; fi
done

peak=$(field "$pass" peak_rss_mib)
output_bytes=$(field "$pass" output_bytes)
limit=$(calc "1.25 * $output_bytes / 1048576 + 64")

echo "$pass"
printf 'best of %s runs each\n' "$rounds"
printf '%-22s %10s %14s\n' "" "MB/s" "peak MiB"
printf '%-22s %10.1f %14.1f\n' "file pass" "$pass_mb_per_s" "$peak"
printf '%-22s %10.1f %14s\n' "cat + sync" "$cat_mb_per_s" "-"
printf 'pass / cat throughput: %.2f (target >= 0.33)\n' "$(calc "$pass_mb_per_s / $cat_mb_per_s")"
printf 'peak memory: %.1f MiB of at most %.1f MiB (1.25 x output %.1f MiB + 64)\n' \
  "$peak" "$limit" "$(calc "$output_bytes / 1048576")"
