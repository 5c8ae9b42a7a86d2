#!/usr/bin/env bash
# Measures the folder patterns of ostrel-cli over 10,000 small mail files, made by splitting a
# generated archive at its separator lines: FolderToFolder and FolderToFile, against cp of the
# same files in the same run (cp, then sync: the run flushes its outputs before they take their
# names). Prints files per second and peak memory. Builds a Release tree in build/batch-release;
# the files are made once in bench/data/. The outputs go to a temporary folder in
# ${OSTREL_FOLDER_BENCH_DIR:-bench/data}: on a tmpfs such as /dev/shm, where a flush costs
# nothing, the figures show the program's own cost.
set -euo pipefail
source "$(dirname "$0")/common.sh"
count=${OSTREL_FOLDER_BENCH_FILES:-10000}
mails=$data/mails-$count
build_release batch-release ostrel-cli -- -DOSTREL_GUI=OFF
cli=$repo/build/batch-release/cli/ostrel-cli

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

# Runs a command; prints "seconds peak_kib".
measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" ||
    { cat "$work/stderr" >&2; exit 1; }
  cat "$work/time"
}

sync
read -r cp_s cp_kib < <(measure sh -c "cp -r '$mails' '$work/cp' && sync '$work/cp'")
read -r f2f_s f2f_kib < <(measure "$cli" --defaults --pattern folder --set "HonbunSep=$separator" \
  "$mails" "$work/folder")
read -r f2one_s f2one_kib < <(measure "$cli" --defaults --pattern folder-to-file \
  --set "HonbunSep=$separator" "$mails" "$work/all.txt")

files=$(find "$mails" -type f | wc -l)
bytes=$(find "$mails" -type f -printf '%s\n' | awk '{ n += $1 } END { print n }')
per_file_us() { calc "$1 * 1000000 / $files"; }
printf 'files=%d bytes=%d\n' "$files" "$bytes"
printf '%-26s %10s %12s %12s\n' "" "files/s" "us/file" "peak MiB"
row() { printf '%-26s %10.0f %12.1f %12.1f\n' "$1" "$(calc "$files / $2")" "$(per_file_us "$2")" \
  "$(calc "$3 / 1024")"; }
row "cp -r + sync" "$cp_s" "$cp_kib"
row "FolderToFolder" "$f2f_s" "$f2f_kib"
row "FolderToFile" "$f2one_s" "$f2one_kib"
printf 'per-file cost against cp: FolderToFolder %.2f, FolderToFile %.2f (target <= 2)\n' \
  "$(calc "$f2f_s / $cp_s")" "$(calc "$f2one_s / $cp_s")"
printf 'FolderToFile output: %.1f MiB\n' "$(calc "$(stat -c %s "$work/all.txt") / 1048576")"
