#!/usr/bin/env bash
# Measures file-to-file runs of ostrel-cli over a 1 GiB Shift_JIS archive (the defaults and
# the generator's separator) for each --jobs of OSTREL_BENCH_JOBS (default "1 2 5"):
#   - onto the disk of bench/data, against copying the same file as durably (cat, then sync of
#     the copy: the run flushes its output before it takes its name);
#   - onto /dev/shm, against plain cat there: the pass's own cost, without a disk.
# Each pair runs in turn, A B A B ..., OSTREL_BENCH_ROUNDS times (default 5); a ratio is the
# median of the pairs' ratios, with its range. Then the peak memory of each --jobs, on the
# archive and on its first quarter (flat in the input's size), and the md5 of every output,
# which must be the same for every --jobs. Prints the copies' own speeds and the machine.
# Builds a Release tree in build/bench-cli; the archive is made once in bench/data/.
# OSTREL_BENCH_CPUS pins the timed runs (a taskset list).
set -euo pipefail
source "$(dirname "$0")/common.sh"
corpus=$data/sjis-1g.txt
quarter=$data/sjis-256m.txt
cli_release
make_archive "$corpus" --size 1G --encoding sjis --seed 1
[ -f "$quarter" ] || head -c 268435456 "$corpus" > "$quarter"

out=$(mktemp -d "$data/run-XXXXXX")
shm=$(mktemp -d /dev/shm/ostrel-pass-bench-XXXXXX)
trap 'rm -rf "$out" "$shm"' EXIT
export XDG_CONFIG_HOME=$out/config  # no stored settings, and nothing left behind
describe_machine "$out" "$shm"

bytes=$(stat -c %s "$corpus")
mbps() { calc "$bytes / 1e6 / $1"; }
pass="'$cli' --defaults --set 'HonbunSep=$separator'"
cat "$corpus" >/dev/null  # both sides find the input in the page cache
rows=()
for jobs in ${OSTREL_BENCH_JOBS:-1 2 5}; do
  compare "--jobs $jobs onto the disk / cat + sync, time" "rm -f '$out/pass.txt' '$out/cat.txt'" \
    "$pass --jobs $jobs '$corpus' '$out/pass.txt'" \
    "cat '$corpus' > '$out/cat.txt'; sync '$out/cat.txt'"
  rows+=("$(printf '| %s | disk | %.0f | %.0f | %.2f |' "$jobs" "$(mbps "$a_s")" "$(mbps "$b_s")" \
    "$(calc "1 / $ratio")")")
  compare "--jobs $jobs onto /dev/shm / cat, time" "rm -f '$shm/pass.txt' '$shm/cat.txt'" \
    "$pass --jobs $jobs '$corpus' '$shm/pass.txt'" "cat '$corpus' > '$shm/cat.txt'"
  rows+=("$(printf '| %s | /dev/shm | %.0f | %.0f | %.2f |' "$jobs" "$(mbps "$a_s")" \
    "$(mbps "$b_s")" "$(calc "1 / $ratio")")")
done

printf '\n| --jobs | output | pass MB/s | copy MB/s | pass / copy throughput |\n'
printf '|---|---|---|---|---|\n'
printf '%s\n' "${rows[@]}"
printf '(copy: cat + sync onto the disk, plain cat onto /dev/shm)\n\n'

sums=()
for jobs in ${OSTREL_BENCH_JOBS:-1 2 5}; do
  rm -f "$shm/pass.txt" "$shm/quarter.txt"
  peak=$(peak_mib "$pass --jobs $jobs '$corpus' '$shm/pass.txt'")
  quarter_peak=$(peak_mib "$pass --jobs $jobs '$quarter' '$shm/quarter.txt'")
  sum=$(md5sum < "$shm/pass.txt" | cut -d' ' -f1)
  sums+=("$sum")
  printf -- '--jobs %s: peak memory %.1f MiB (%.1f MiB on 256 MiB), output md5 %s\n' "$jobs" \
    "$peak" "$quarter_peak" "$sum"
done
if [ "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -ne 1 ]; then
  echo "the outputs differ between --jobs" >&2
  exit 1
fi
printf 'targets: >= 1.0 of cat + sync with 5 processors, >= 1.0 of cat onto /dev/shm, '
printf '>= 0.7 of cat + sync on 2\n'
