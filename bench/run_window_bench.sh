#!/usr/bin/env bash
# Compares a run started from the main window with ostrel-cli --jobs 1 on the same file, in the
# same session and with the same settings (the defaults, the generator's separator line): the
# window keeps the one-thread pass, so the pair shows what the window itself costs. The 1 GiB
# Shift_JIS archive, and an archive of 30 million short lines, where the work per line counts
# most. The two run in turn, OSTREL_WINDOW_BENCH_ROUNDS times each (default 5), and the ratio
# is the median of the pairs' ratios (the window's own figure runs from Start to the end of the
# run, the cli's is the whole process). Then measures the time from a click on Cancel to the
# run's stop at several points of a run. The window runs under Xvfb when xvfb-run is installed
# (a real X server, where repainting costs most), else on the offscreen platform. Builds a
# Release tree in build/window-bench; the archives are made once in bench/data/.
# OSTREL_BENCH_CPUS pins the timed runs (a taskset list).
set -euo pipefail
source "$(dirname "$0")/common.sh"
corpus=$data/sjis-1g.txt
short=$data/short-lines-30m.txt
build_release window-bench ostrel-window-bench ostrel-cli
window=$repo/build/window-bench/bench/ostrel-window-bench
cli=$repo/build/window-bench/cli/ostrel-cli
make_archive "$corpus" --size 1G --encoding sjis --seed 1
if [ ! -f "$short" ]; then
  # Mails of a subject, an empty line and 18 body lines of a few bytes, each after its separator.
  echo "making $short" >&2
  awk -v sep="$separator" 'BEGIN { ORS = "\r\n"
    for (m = 0; m < 1500000; m++) {
      print "Subject: " m; print ""
      for (i = 0; i < 17; i++) print "ok " i
      print sep } }' > "$short.tmp"
  mv "$short.tmp" "$short"
fi

work=$(mktemp -d "$data/window-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/config  # no stored settings, and nothing left behind

if command -v xvfb-run >/dev/null 2>&1; then
  platform="Xvfb"
  run_window() { pinned xvfb-run -a -s "-screen 0 1280x800x24" "$window" "$@"; }
else
  platform="offscreen"
  run_window() { QT_QPA_PLATFORM=offscreen pinned "$window" "$@"; }
fi

max() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b) ? a : b }'; }
rounds=${OSTREL_WINDOW_BENCH_ROUNDS:-5}
window_best=1e9
for input in "$corpus" "$short"; do
  ratios=()
  for round in $(seq "$rounds"); do
    cli_seconds=$(seconds_of "'$cli' --defaults --set 'HonbunSep=$separator' --jobs 1 \
      '$input' '$work/cli.txt'")
    rm -f "$work/cli.txt"
    window_seconds=$(run_window --separator "$separator" "$input" "$work/window.txt" |
      sed -n 's/^seconds=//p')
    [ -s "$work/window.txt" ] || { echo "the window run wrote no output" >&2; exit 1; }
    rm -f "$work/window.txt"
    ratios+=("$(calc "$window_seconds / $cli_seconds")")
    printf '  %s round %d: ostrel-cli %.2f s, window %.2f s\n' "$(basename "$input")" \
      "$round" "$cli_seconds" "$window_seconds" >&2
    if [ "$input" = "$corpus" ] && less "$window_seconds" "$window_best"; then
      window_best=$window_seconds
    fi
  done
  printf '%s: window / cli --jobs 1 time, median of %d pairs %.3f (min %.3f, max %.3f; target <= 1.15; window on %s)\n' \
    "$(basename "$input")" "$rounds" "$(printf '%s\n' "${ratios[@]}" | median)" \
    "$(printf '%s\n' "${ratios[@]}" | sort -g | head -1)" \
    "$(printf '%s\n' "${ratios[@]}" | sort -g | tail -1)" "$platform"
done

# The clicks fall at fixed shares of the fastest window run, so that each lands while lines are
# being read (the flush of the output at the very end takes no clicks).
worst=0
for share in 0.07 0.2 0.4 0.6 0.8; do
  after=$(awk -v s="$window_best" -v f="$share" 'BEGIN { printf "%d", s * f * 1000 }')
  ms=$(run_window --separator "$separator" --cancel-after "$after" "$corpus" "$work/cancel.txt" |
    sed -n 's/^cancel_ms=//p')
  printf 'cancel %4d ms into the run: stopped %.2f ms after the click\n' "$after" "$ms"
  worst=$(max "$ms" "$worst")
done
printf 'slowest cancel: %.2f ms (target <= 100)\n' "$worst"
