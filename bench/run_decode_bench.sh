#!/usr/bin/env bash
# Measures the file pass with both conversions on (JIS/EUC-JP to Shift_JIS and MIME decoding)
# over a 1 GiB archive of mails in mixed encodings, side by side with `nkf -s -m` on the same
# file: MB/s (10^6 bytes per second of wall time) and peak memory of each, from
# /usr/bin/time. Builds a Release tree in build/bench; the archive is made once in bench/data/.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/scripts/packages.sh"
ensure_packages time nkf
gen=${OSTREL_CORPUS_GENERATOR:-$repo/../shared/bench/gen_corpus.py}
data=$repo/bench/data
corpus=$data/mixed-1g.txt
separator=----------  # the generator's default separator line

cmake -S "$repo" -B "$repo/build/bench" -DCMAKE_BUILD_TYPE=Release -DOSTREL_BENCH=ON \
  -DOSTREL_TESTS=OFF -DOSTREL_GUI=OFF >/dev/null
cmake --build "$repo/build/bench" --target ostrel-pass-bench -j"$(nproc)" >/dev/null
bench=$repo/build/bench/bench/ostrel-pass-bench

mkdir -p "$data"
if [ ! -f "$corpus" ]; then
  echo "making $corpus" >&2
  python3 "$gen" --size 1G --encoding mixed --seed 1 --out "$corpus"
fi

out=$(mktemp -d "$data/run-XXXXXX")
trap 'rm -rf "$out"' EXIT
bytes=$(stat -c %s "$corpus")
calc() { awk "BEGIN { print $1 }"; }

# measure NAME COMMAND...: runs the command once, its standard output into $out/NAME.out, and
# prints "NAME seconds peak_kib".
measure() {
  local name=$1
  shift
  /usr/bin/time -f "%e %M" -o "$out/$name.time" "$@" > "$out/$name.out"
  echo "$name $(cat "$out/$name.time")"
}

# The file is read once beforehand, so both runs find it in the page cache alike.
cat "$corpus" > /dev/null
read -r _ pass_s pass_kib < <(measure pass "$bench" --jis-sjis --mime-decode \
  --separator "$separator" "$corpus" "$out/pass.txt")
echo "ostrel-pass-bench: $(cat "$out/pass.out")"
rm -f "$out/pass.txt"
read -r _ nkf_s nkf_kib < <(measure nkf nkf -s -m "$corpus")

pass_mb_per_s=$(calc "$bytes / 1000000 / $pass_s")
nkf_mb_per_s=$(calc "$bytes / 1000000 / $nkf_s")
printf '%-34s %10s %10s %10s\n' "$(basename "$corpus"), $bytes bytes" "seconds" "MB/s" "peak MiB"
printf '%-34s %10.2f %10.1f %10.1f\n' "file pass --jis-sjis --mime-decode" "$pass_s" \
  "$pass_mb_per_s" "$(calc "$pass_kib / 1024")"
printf '%-34s %10.2f %10.1f %10.1f\n' "nkf -s -m" "$nkf_s" "$nkf_mb_per_s" \
  "$(calc "$nkf_kib / 1024")"
printf 'pass / nkf throughput: %.1f (target >= 10)\n' "$(calc "$pass_mb_per_s / $nkf_mb_per_s")"
