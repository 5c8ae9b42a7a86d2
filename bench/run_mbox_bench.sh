#!/usr/bin/env bash
# Mail of today's mailboxes. Makes an LF mbox of the 1 GiB Shift_JIS archive (bench/make_mbox.py:
# a From_ line before each mail, an empty line after it, DKIM-style folded headers in every
# second one) and measures, each pair in turn, A B A B ..., OSTREL_BENCH_ROUNDS times (default 5):
#   - the pass in --mbox mode over the mbox against the pass of the defaults with the separator
#     over the CR LF archive, per input byte (the mbox holds the same mails, a little longer);
#   - the pass with MIME_DECODE and MIMEALL on against MIME_DECODE alone, over the archive;
# then the peak memory of the mbox through a pipe (- -), and, on a 100 MiB mbox, whether the
# output is byte for byte that of formail's header filter (bench/formail_filter.sh; formail
# starts a process per mail, so the large archive would take long). Builds a Release tree in
# build/bench-cli; the archives are made once in bench/data/. OSTREL_BENCH_CPUS pins the timed
# runs (a taskset list).
set -euo pipefail
source "$(dirname "$0")/common.sh"
corpus=$data/sjis-1g.txt
mbox=$data/sjis-1g.mbox
small=$data/sjis-100m.txt
small_mbox=$data/sjis-100m.mbox
cli_release
make_archive "$corpus" --size 1G --encoding sjis --seed 1
make_archive "$small" --size 100M --encoding sjis --seed 2
make_mbox "$corpus" "$mbox"
make_mbox "$small" "$small_mbox"

out=$(mktemp -d "$data/run-XXXXXX")
trap 'rm -rf "$out"' EXIT
export XDG_CONFIG_HOME=$out/config
clean="rm -f '$out/a.txt' '$out/b.txt'"
today="'$cli' --defaults --set 'HonbunSep=$separator'"
cat "$corpus" "$mbox" >/dev/null

compare "--mbox over the mbox / the defaults over the archive, time" "$clean" \
  "'$cli' --defaults --mbox '$mbox' '$out/a.txt'" "$today '$corpus' '$out/b.txt'"
per_byte=$(calc "$ratio * $(stat -c %s "$corpus") / $(stat -c %s "$mbox")")
printf 'mbox pass / pass of today, per input byte: %.3f (target <= 1.10)\n' "$per_byte"

compare "MIMEALL / MIME_DECODE alone, time" "$clean" \
  "$today --set MIME_DECODE=1 --set MIMEALL=1 '$corpus' '$out/a.txt'" \
  "$today --set MIME_DECODE=1 '$corpus' '$out/b.txt'"
printf 'MIMEALL pass / MIME_DECODE pass: %.3f (target <= 1.10)\n' "$ratio"

peak=$(peak_mib "cat '$mbox' | '$cli' --defaults --mbox - - | wc -c")
printf 'peak memory of the mbox through a pipe: %.1f MiB for %s bytes\n' "$peak" \
  "$(stat -c %s "$mbox")"

mails=$(grep -a -c '^From sender' "$small_mbox")
"$repo/bench/formail_filter.sh" < "$small_mbox" > "$out/formail.mbox"
"$cli" --defaults --mbox - - < "$small_mbox" > "$out/ostrel.mbox"
if cmp -s "$out/formail.mbox" "$out/ostrel.mbox"; then
  printf 'formail comparison: %d mails, %s bytes: the same bytes\n' "$mails" \
    "$(stat -c %s "$out/ostrel.mbox")"
else
  printf 'formail comparison: %d mails: outputs differ\n' "$mails"
  diff <(tr -d '\r' < "$out/formail.mbox") <(tr -d '\r' < "$out/ostrel.mbox") | head -20
  exit 1
fi
