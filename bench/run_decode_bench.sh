#!/usr/bin/env bash
# Measures the file pass with both conversions on (JIS/EUC-JP to Shift_JIS and MIME decoding)
# over a 1 GiB archive of mails in mixed encodings, side by side with `nkf -s -m` on the same
# file: MB/s (10^6 bytes per second of wall time, from /usr/bin/time, start-up and the written
# output included) and peak memory of each. Builds a Release tree in build/bench; the archive is
# made once in bench/data/. Each side runs OSTREL_BENCH_ROUNDS times (default 3), in turn, and
# the fastest run of each counts, so that a busy moment of the machine does not decide the ratio.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$repo/scripts/packages.sh"
ensure_packages time nkf
corpus=$data/mixed-1g.txt
build_release bench ostrel-pass-bench -- -DOSTREL_GUI=OFF
bench=$repo/build/bench/bench/ostrel-pass-bench
make_archive "$corpus" --size 1G --encoding mixed --seed 1

out=$(mktemp -d "$data/run-XXXXXX")
trap 'rm -rf "$out"' EXIT

# timed COMMAND...: runs the command with its standard output into $out/stdout and sets s and
# kib to its wall seconds and peak memory.
timed() {
  /usr/bin/time -f "%e %M" -o "$out/time" "$@" > "$out/stdout"
  read -r s kib < "$out/time"
}

rounds=${OSTREL_BENCH_ROUNDS:-3}
bytes=$(stat -c %s "$corpus")
cat "$corpus" > /dev/null  # both sides find the file in the page cache
pass_s=1e9 pass_kib=0 nkf_s=1e9 nkf_kib=0
for _ in $(seq "$rounds"); do
  timed "$bench" --jis-sjis --mime-decode --separator "$separator" "$corpus" "$out/pass.txt"
  echo "ostrel-pass-bench: $(cat "$out/stdout")"
  rm -f "$out/pass.txt"
  if less "$s" "$pass_s"; then pass_s=$s pass_kib=$kib; fi

  timed nkf -s -m "$corpus"
  if less "$s" "$nkf_s"; then nkf_s=$s nkf_kib=$kib; fi
done

pass_mb_per_s=$(calc "$bytes / 1000000 / $pass_s")
nkf_mb_per_s=$(calc "$bytes / 1000000 / $nkf_s")
printf '%s, %s bytes, best of %s runs each\n' "$(basename "$corpus")" "$bytes" "$rounds"
printf '%-36s %10s %10s %10s\n' "" "seconds" "MB/s" "peak MiB"
printf '%-36s %10.2f %10.1f %10.1f\n' "file pass, --jis-sjis --mime-decode" "$pass_s" \
  "$pass_mb_per_s" "$(calc "$pass_kib / 1024")"
printf '%-36s %10.2f %10.1f %10.1f\n' "nkf -s -m" "$nkf_s" "$nkf_mb_per_s" \
  "$(calc "$nkf_kib / 1024")"
printf 'pass / nkf throughput: %.1f (target >= 10)\n' "$(calc "$pass_mb_per_s / $nkf_mb_per_s")"
