#!/usr/bin/env bash
# Measures the folder patterns of ostrel-cli over 10,000 small mail files, made by splitting a
# generated archive at its separator lines. FolderToFolder runs in turn with `cp -r` of the same
# files and `sync -f` of the copy (the run flushes its outputs before they take their names),
# A B A B ..., OSTREL_BENCH_ROUNDS times (default 5); the ratio is the median of the pairs'
# ratios. Then FolderToFile once, and the peak memory of each pattern. Builds a Release tree in
# build/bench-cli; the files are made once in bench/data/. The outputs go to a temporary folder
# in ${OSTREL_FOLDER_BENCH_DIR:-bench/data}: on a tmpfs such as /dev/shm, where a flush costs
# nothing, the figures show the program's own cost. OSTREL_BENCH_CPUS pins the timed runs;
# OSTREL_BENCH_JOBS, when set, is the runs' --jobs (else the processors they may use, at most 4);
# OSTREL_BENCH_CLI measures that ostrel-cli (another tree's build, say) in place of this tree's.
set -euo pipefail
source "$(dirname "$0")/common.sh"
count=${OSTREL_FOLDER_BENCH_FILES:-10000}
mails=$data/mails-$count
if [ -n "${OSTREL_BENCH_CLI:-}" ]; then cli=$OSTREL_BENCH_CLI; else cli_release; fi
jobs=${OSTREL_BENCH_JOBS:+--jobs $OSTREL_BENCH_JOBS}
if [ ! -d "$mails" ]; then
  echo "making $mails" >&2
  mkdir -p "$mails.tmp"
  python3 "$gen" --count "$count" --encoding sjis --seed 1 --out - |
    awk -v dir="$mails.tmp" -v sep="$separator" '
      BEGIN { RS = "\r\n"; ORS = "\r\n"; n = 0 }
      { file = sprintf("%s/mail%05d.txt", dir, n); print > file
        if ($0 == sep) { close(file); n++ } }'
  mv "$mails.tmp" "$mails"
fi

work=$(mktemp -d "${OSTREL_FOLDER_BENCH_DIR:-$data}/ostrel-folder-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config  # no stored settings, and nothing left behind

folder="'$cli' --defaults --pattern folder --set 'HonbunSep=$separator' $jobs '$mails' \
  '$work/folder'"
to_file="'$cli' --defaults --pattern folder-to-file --set 'HonbunSep=$separator' $jobs '$mails' \
  '$work/all.txt'"
copy="cp -r '$mails' '$work/cp' && sync -f '$work/cp'"
cat "$mails"/* >/dev/null
sync
compare "folder to folder / cp -r + sync -f, time" "rm -rf '$work/folder' '$work/cp'" \
  "$folder" "$copy"
f2one_s=$(seconds_of "$to_file")
f2one_bytes=$(stat -c %s "$work/all.txt")
rm -f "$work/all.txt"
f2f_peak=$(peak_mib "$folder")
f2one_peak=$(peak_mib "$to_file")

describe_machine "$mails" "$work"
printf 'ostrel-cli: %s %s\n' "$cli" "$jobs"
files=$(find "$mails" -type f | wc -l)
bytes=$(find "$mails" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
printf 'files=%d bytes=%d\n' "$files" "$bytes"
printf '%-26s %10s %12s %12s\n' "" "files/s" "us/file" "peak MiB"
row() { printf '%-26s %10.0f %12.1f %12s\n' "$1" "$(calc "$files / $2")" \
  "$(calc "$2 * 1000000 / $files")" "$3"; }
row "cp -r + sync -f" "$b_s" "-"
row "FolderToFolder" "$a_s" "$f2f_peak"
row "FolderToFile" "$f2one_s" "$f2one_peak"
printf 'folder to folder time / cp -r + sync -f: %.2f (target <= 0.8)\n' "$ratio"
printf 'FolderToFile output: %.1f MiB\n' "$(calc "$f2one_bytes / 1048576")"
