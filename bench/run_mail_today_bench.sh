#!/usr/bin/env bash
# The settings for mail as people keep it today, against the runs without them, each pair in
# turn, A B A B ..., OSTREL_BENCH_ROUNDS times (default 5):
#   - DROPOTHERS=1 with --mbox over an LF mbox of the 1 GiB Shift_JIS archive (bench/make_mbox.py)
#     against --mbox alone;
#   - UTF8OUT=1 with both conversions over the 1 GiB archive in mixed JIS/EUC-JP/Shift_JIS
#     against the same conversions writing Shift_JIS, onto the disk and onto /dev/shm (the
#     pass's own cost), and the durable copies of the two outputs against each other: on a
#     disk that the runs wait for, the UTF-8 output's fifth more bytes set the ratio;
#   - UTF8OUT=1 with MIME_DECODE and MIMEALL over the Shift_JIS archive against the same
#     decoding into Shift_JIS;
# then, on a 100 MiB mbox, whether --mbox --set DROPOTHERS=1 writes byte for byte what
# formail's keep-only filter writes. Builds a Release tree in build/bench-cli; the archives are
# made once in bench/data/. OSTREL_BENCH_CPUS pins the timed runs (a taskset list).
set -euo pipefail
source "$(dirname "$0")/common.sh"
corpus=$data/sjis-1g.txt
mbox=$data/sjis-1g.mbox
mixed=$data/mixed-1g.txt
small=$data/sjis-100m.txt
small_mbox=$data/sjis-100m.mbox
cli_release
make_archive "$corpus" --size 1G --encoding sjis --seed 1
make_archive "$mixed" --size 1G --encoding mixed --seed 1
make_archive "$small" --size 100M --encoding sjis --seed 2
make_mbox "$corpus" "$mbox"
make_mbox "$small" "$small_mbox"
out=$(mktemp -d "$data/run-XXXXXX")
shm=$(mktemp -d /dev/shm/ostrel-today-bench-XXXXXX)
trap 'rm -rf "$out" "$shm"' EXIT
export XDG_CONFIG_HOME=$out/config
printf 'processor: %s\n' "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
describe_machine "$out" "$shm"
clean="rm -f '$out/a.txt' '$out/b.txt'"
today="'$cli' --defaults --set 'HonbunSep=$separator'"
cat "$corpus" "$mbox" "$mixed" >/dev/null

compare "DROPOTHERS / --mbox alone, time" "$clean" \
  "'$cli' --defaults --mbox --set DROPOTHERS=1 '$mbox' '$out/a.txt'" \
  "'$cli' --defaults --mbox '$mbox' '$out/b.txt'"
printf 'DROPOTHERS pass / --mbox pass: %.3f (target <= 1.10); --mbox alone %.2f s, %.0f MB/s\n' \
  "$ratio" "$b_s" "$(calc "$(stat -c %s "$mbox") / $b_s / 1e6")"

both="$today --set JisSjis=1 --set MIME_DECODE=1"
compare "UTF8OUT / Shift_JIS, both conversions, time" "$clean" \
  "$both --set UTF8OUT=1 '$mixed' '$out/a.txt'" "$both '$mixed' '$out/b.txt'"
printf 'UTF8OUT pass / Shift_JIS pass, both conversions: %.3f (target <= 1.10); Shift_JIS %.2f s\n' \
  "$ratio" "$b_s"
compare "UTF8OUT / Shift_JIS, both conversions, onto /dev/shm, time" \
  "rm -f '$shm/a.txt' '$shm/b.txt'" \
  "$both --set UTF8OUT=1 '$mixed' '$shm/a.txt'" "$both '$mixed' '$shm/b.txt'"
printf 'the same onto /dev/shm: %.3f (target <= 1.10); Shift_JIS %.2f s\n' "$ratio" "$b_s"
seconds_of "$both --set UTF8OUT=1 '$mixed' '$shm/utf8.txt'" >/dev/null
seconds_of "$both '$mixed' '$shm/sjis.txt'" >/dev/null
compare "durable copy of the UTF-8 output / of the Shift_JIS output, time" "$clean" \
  "cat '$shm/utf8.txt' > '$out/a.txt'; sync '$out/a.txt'" \
  "cat '$shm/sjis.txt' > '$out/b.txt'; sync '$out/b.txt'"
printf 'the outputs alone, copied onto the disk as durably: %.3f (%s against %s bytes)\n' \
  "$ratio" "$(stat -c %s "$shm/utf8.txt")" "$(stat -c %s "$shm/sjis.txt")"
rm -f "$shm/utf8.txt" "$shm/sjis.txt"

compare "UTF8OUT / Shift_JIS, MIMEALL, time" "$clean" \
  "$today --set MIME_DECODE=1 --set MIMEALL=1 --set UTF8OUT=1 '$corpus' '$out/a.txt'" \
  "$today --set MIME_DECODE=1 --set MIMEALL=1 '$corpus' '$out/b.txt'"
printf 'UTF8OUT pass / Shift_JIS pass, MIMEALL: %.3f (target <= 1.10); Shift_JIS %.2f s\n' \
  "$ratio" "$b_s"

mails=$(grep -a -c '^From sender' "$small_mbox")
formail -s formail -k -X 'From ' -X Date: -X From: -X To: -X Subject: < "$small_mbox" \
  > "$out/formail.mbox"
"$cli" --defaults --mbox --set DROPOTHERS=1 - - < "$small_mbox" > "$out/ostrel.mbox"
if cmp -s "$out/formail.mbox" "$out/ostrel.mbox"; then
  printf 'formail -k -X comparison: %d mails, %s bytes: the same bytes\n' "$mails" \
    "$(stat -c %s "$out/ostrel.mbox")"
else
  printf 'formail -k -X comparison: %d mails: outputs differ\n' "$mails"
  diff "$out/formail.mbox" "$out/ostrel.mbox" | head -20
  exit 1
fi
