#!/usr/bin/env bash
# Measures MIMEALL over hostile encoded words: one line of "=?x?B?a" repeated (a candidate that
# never ends) at 175, 350 and 700 KB, 7 and 70 MB, each against the same line with MIME_DECODE
# alone; the time must grow with the line's length (linear), not with its square. Then 200,000
# words that cycle through 30 and through 40 charsets (names iconv knows), against each other:
# 40 must cost about what 30 do. Builds a Release tree in build/bench-cli; the inputs go to a tmpfs
# (/dev/shm) when there is one. OSTREL_BENCH_ROUNDS pairs each (default 5).
set -euo pipefail
source "$(dirname "$0")/common.sh"
cli_release
root=/dev/shm
[ -d "$root" ] && [ -w "$root" ] || root=$data
out=$(mktemp -d "$root/ostrel-hostile-XXXXXX")
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME=$out/config
echo "machine: $(nproc) processors, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2-), inputs in $root"

python3 - "$out" <<'PY'
import sys
out = sys.argv[1]
for kb in (175, 350, 700, 7000, 70000):
    with open(f"{out}/hostile-{kb}.txt", "wb") as f:
        f.write(b"Subject: " + b"=?x?B?a" * (kb * 1000 // 7) + b"\r\n")
names = ["ISO-8859-%d" % i for i in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16)]
names += ["ISO_8859-%d" % i for i in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16)]
names += ["LATIN%d" % i for i in range(1, 11)] + ["KOI8-R", "KOI8-U"]
assert len(names) >= 40
for count in (30, 40):
    with open(f"{out}/charsets-{count}.txt", "wb") as f:
        for i in range(200000):
            f.write(b"Subject: =?%s?Q?mail_%d?=\r\n" % (names[i % count].encode(), i))
PY

run() { echo "'$cli' --defaults --set MIME_DECODE=1 --set MIMEALL=$1 '$out/$2' '$out/out.txt'"; }
for kb in 175 350 700 7000 70000; do
  compare "hostile line ${kb} KB, MIMEALL / MIME_DECODE alone" "rm -f '$out/out.txt'" \
    "$(run 1 hostile-$kb.txt)" "$(run 0 hostile-$kb.txt)"
  printf 'hostile line %s KB: MIMEALL %.3f s, %.0f MB/s (quadratic: a quarter per doubling)\n' \
    "$kb" "$a_s" "$(calc "$kb / 1000 / $a_s")"
done
compare "200,000 words in 40 charsets / in 30" "rm -f '$out/out.txt'" \
  "$(run 1 charsets-40.txt)" "$(run 1 charsets-30.txt)"
printf '40 charsets / 30 charsets: %.2f (target about 1)\n' "$ratio"
