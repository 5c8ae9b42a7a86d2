#!/usr/bin/env bash
# Compares a run started from the main window with ostrel-cli on the same 1 GiB Shift_JIS
# archive, in the same session and with the same settings (the defaults, the generator's
# separator line), three rounds each (OSTREL_WINDOW_BENCH_ROUNDS), alternating, compared by the
# best round of each (the disk makes single rounds vary by 10 % and more); then measures the
# time from a click on Cancel to the run's stop at several points of a run. The window runs under Xvfb when xvfb-run is
# installed (a real X server, where repainting costs most), else on the offscreen platform.
# Builds a Release tree in build/window-bench; the archive is made once in bench/data/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
corpus=$data/sjis-1g.txt
build_release window-bench ostrel-window-bench ostrel-cli
window=$repo/build/window-bench/bench/ostrel-window-bench
cli=$repo/build/window-bench/cli/ostrel-cli
make_archive "$corpus" --size 1G --encoding sjis --seed 1

work=$(mktemp -d "$data/window-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$work/config  # no stored settings, and nothing left behind

if command -v xvfb-run >/dev/null 2>&1; then
  platform="Xvfb"
  run_window() { xvfb-run -a -s "-screen 0 1280x800x24" "$window" "$@"; }
else
  platform="offscreen"
  run_window() { QT_QPA_PLATFORM=offscreen "$window" "$@"; }
fi

max() { awk -v a="$1" -v b="$2" 'BEGIN { print (a > b) ? a : b }'; }
seconds_of() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
  end=$(date +%s.%N)
  calc "$end - $start"
}

min() { awk -v a="$1" -v b="$2" 'BEGIN { print (a < b) ? a : b }'; }
rounds=${OSTREL_WINDOW_BENCH_ROUNDS:-3}
cli_best=1e9
window_best=1e9
cli_total=0
window_total=0
for round in $(seq "$rounds"); do
  cli_seconds=$(seconds_of "$cli" --defaults --set "HonbunSep=$separator" "$corpus" "$work/cli.txt")
  rm -f "$work/cli.txt"
  window_seconds=$(run_window --separator "$separator" "$corpus" "$work/window.txt" |
    sed -n 's/^seconds=//p')
  [ -s "$work/window.txt" ] || { echo "the window run wrote no output" >&2; exit 1; }
  rm -f "$work/window.txt"
  printf 'round %d: ostrel-cli %.2f s, window %.2f s\n' "$round" "$cli_seconds" "$window_seconds"
  cli_best=$(min "$cli_seconds" "$cli_best")
  window_best=$(min "$window_seconds" "$window_best")
  cli_total=$(calc "$cli_total + $cli_seconds")
  window_total=$(calc "$window_total + $window_seconds")
done
printf 'window / cli time, best rounds: %.3f (target <= 1.15; window on %s)\n' \
  "$(calc "$window_best / $cli_best")" "$platform"
printf 'window / cli time, all rounds: %.3f\n' "$(calc "$window_total / $cli_total")"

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
