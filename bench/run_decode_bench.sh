#!/usr/bin/env bash
# Measures a file-to-file run of ostrel-cli with both conversions on (JIS/EUC-JP to Shift_JIS
# and MIME decoding) over a 1 GiB archive of mails in mixed encodings, against copying the same
# file as durably (cat, then sync of the copy), for each --jobs of OSTREL_BENCH_JOBS (default
# "1 5"), in turn, A B A B ..., OSTREL_BENCH_ROUNDS times (default 5); the ratio is the median of
# the pairs' ratios. With OSTREL_BENCH_NKF=1 also one
# run of `nkf -s -m` on the file (it takes about forty seconds). Builds a Release tree in
# build/bench-cli; the archive is made once in bench/data/. OSTREL_BENCH_CPUS pins the timed
# runs (a taskset list).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$repo/scripts/packages.sh"
ensure_packages time nkf
corpus=$data/mixed-1g.txt
cli_release
make_archive "$corpus" --size 1G --encoding mixed --seed 1

out=$(mktemp -d "$data/run-XXXXXX")
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME=$out/config

describe_machine "$out"
bytes=$(stat -c %s "$corpus")
copy="cat '$corpus' > '$out/cat.txt'; sync '$out/cat.txt'"
cat "$corpus" >/dev/null
for jobs in ${OSTREL_BENCH_JOBS:-1 5}; do
  run="'$cli' --defaults --set JisSjis=1 --set MIME_DECODE=1 --set 'HonbunSep=$separator' \
    --jobs $jobs '$corpus' '$out/pass.txt'"
  compare "--jobs $jobs both conversions / durable copy, time" \
    "rm -f '$out/pass.txt' '$out/cat.txt'" "$run" "$copy"
  peak=$(peak_mib "$run")
  printf -- '--jobs %s: pass with both conversions %.0f MB/s, cat + sync %.0f MB/s\n' "$jobs" \
    "$(calc "$bytes / 1e6 / $a_s")" "$(calc "$bytes / 1e6 / $b_s")"
  printf -- '--jobs %s: pass throughput / durable copy: %.2f (target >= 0.75), peak %.1f MiB, md5 %s\n' \
    "$jobs" "$(calc "1 / $ratio")" "$peak" "$(md5sum < "$out/pass.txt" | cut -d' ' -f1)"
done
if [ "${OSTREL_BENCH_NKF:-0}" = 1 ]; then
  nkf_s=$(seconds_of "nkf -s -m '$corpus'")
  printf 'nkf -s -m %.0f MB/s: the pass is %.1f x nkf\n' "$(calc "$bytes / 1e6 / $nkf_s")" \
    "$(calc "$nkf_s / $a_s")"  # the last --jobs
fi
