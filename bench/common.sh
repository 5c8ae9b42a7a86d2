# bench/common.sh -- sourced by the benchmark scripts: where things are, the Release build, the
# test archives, and small helpers.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
gen=${OSTREL_CORPUS_GENERATOR:-$repo/../shared/bench/gen_corpus.py}
data=$repo/bench/data
separator=----------  # the generator's default separator line
mkdir -p "$data"

# build_release DIR TARGET... [-- CMAKE_OPTION...]: a Release tree in build/DIR, with the
# benchmarks and without the tests, built with OSTREL_BUILD_JOBS jobs (default: one a processor).
build_release() {
  local dir=$repo/build/$1 targets=() options=()
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=("$1"); shift; done
  [ $# -gt 0 ] && shift && options=("$@")
  cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DOSTREL_BENCH=ON -DOSTREL_TESTS=OFF \
    "${options[@]}" >/dev/null
  cmake --build "$dir" --target "${targets[@]}" -j"${OSTREL_BUILD_JOBS:-$(nproc)}" >/dev/null
}

# make_archive FILE GENERATOR_OPTION...: writes the archive once; later runs reuse it.
make_archive() {
  local file=$1
  shift
  [ -f "$file" ] && return 0
  echo "making $file" >&2
  python3 "$gen" "$@" --out "$file.tmp"
  mv "$file.tmp" "$file"
}

# make_mbox ARCHIVE MBOX: the archive as an LF mbox (bench/make_mbox.py), made once.
make_mbox() {
  [ -f "$2" ] && return 0
  python3 "$repo/bench/make_mbox.py" "$1" "$2.tmp" >&2
  mv "$2.tmp" "$2"
}

calc() { awk "BEGIN { print $1 }"; }
less() { awk "BEGIN { exit !($1 < $2) }"; }
greater() { awk "BEGIN { exit !($1 > $2) }"; }

# cli_release: builds ostrel-cli in build/bench-cli and sets $cli to it.
cli_release() {
  build_release bench-cli ostrel-cli -- -DOSTREL_GUI=ON  # the messages are translated with Qt
  cli=$repo/build/bench-cli/cli/ostrel-cli
}

# Timed runs go to the processors in OSTREL_BENCH_CPUS (a taskset list, e.g. 12-14) when set,
# so that a shared machine's other work stays off them.
pinned() {
  if [ -n "${OSTREL_BENCH_CPUS:-}" ]; then taskset -c "$OSTREL_BENCH_CPUS" "$@"; else "$@"; fi
}

# seconds_of COMMAND: the wall seconds of `bash -c COMMAND`; its output is dropped, a failure
# ends the script with its messages.
seconds_of() {
  local start end log
  log=$(mktemp)
  start=$(date +%s.%N)
  pinned bash -c "$1" >/dev/null 2>"$log" || { cat "$log" >&2; rm -f "$log"; exit 1; }
  end=$(date +%s.%N)
  rm -f "$log"
  calc "$end - $start"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare LABEL PREPARE A B: runs the commands A and B in turn, A B A B ..., OSTREL_BENCH_ROUNDS
# times (default 5), each after the untimed command PREPARE (removing the last outputs, say);
# a pair is measured back to back, so a change of the machine's speed during the run moves
# both sides of its ratio alike. Prints the rounds and a summary line
#   LABEL: A median S s, B median S s, A/B median R (min R, max R)
# and sets a_s, b_s and ratio (the medians) for the caller.
compare() {
  local label=$1 prepare=$2 a=$3 b=$4 rounds=${OSTREL_BENCH_ROUNDS:-5} i sa sb
  local as=() bs=() rs=()
  for i in $(seq "$rounds"); do
    bash -c "$prepare"
    sa=$(seconds_of "$a")
    bash -c "$prepare"
    sb=$(seconds_of "$b")
    as+=("$sa") bs+=("$sb") rs+=("$(calc "$sa / $sb")")
    printf '  %s round %d: A %.3f s, B %.3f s, A/B %.3f\n' "$label" "$i" "$sa" "$sb" \
      "${rs[-1]}" >&2
  done
  bash -c "$prepare"
  a_s=$(printf '%s\n' "${as[@]}" | median)
  b_s=$(printf '%s\n' "${bs[@]}" | median)
  ratio=$(printf '%s\n' "${rs[@]}" | median)
  printf '%s: A median %.3f s, B median %.3f s, A/B median %.3f (min %.3f, max %.3f)\n' \
    "$label" "$a_s" "$b_s" "$ratio" "$(printf '%s\n' "${rs[@]}" | sort -g | head -1)" \
    "$(printf '%s\n' "${rs[@]}" | sort -g | tail -1)"
}

# peak_mib COMMAND: the peak memory of `bash -c COMMAND`'s largest process, in MiB.
peak_mib() {
  local log
  log=$(mktemp)
  /usr/bin/time -f '%M' -o "$log" bash -c "$1" >/dev/null 2>&1
  calc "$(tail -1 "$log") / 1024"
  rm -f "$log"
}

# describe_machine FOLDER...: the processors (those the timed runs may use), the load, and the
# file system of each folder: a ratio to a slow disk or a busy machine hides the pass's cost.
describe_machine() {
  local cpus folder
  cpus=$(pinned nproc)
  printf 'machine: %s processors (%s for the timed runs), load average %s\n' "$(nproc --all)" \
    "$cpus${OSTREL_BENCH_CPUS:+, taskset $OSTREL_BENCH_CPUS}" \
    "$(cut -d' ' -f1-3 /proc/loadavg)"
  for folder in "$@"; do
    printf 'file system of %s: %s\n' "$folder" "$(df -PT "$folder" | awk 'NR == 2 { print $2 " on " $1 }')"
  done
}
