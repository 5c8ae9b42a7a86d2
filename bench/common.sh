# bench/common.sh -- sourced by the benchmark scripts: where things are, the Release build, the
# test archives, and small helpers.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
gen=${OSTREL_CORPUS_GENERATOR:-$repo/../shared/bench/gen_corpus.py}
data=$repo/bench/data
separator=----------  # the generator's default separator line
mkdir -p "$data"

# build_release DIR TARGET... [-- CMAKE_OPTION...]: a Release tree in build/DIR, with the
# benchmarks and without the tests.
build_release() {
  local dir=$repo/build/$1 targets=() options=()
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=("$1"); shift; done
  [ $# -gt 0 ] && shift && options=("$@")
  cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DOSTREL_BENCH=ON -DOSTREL_TESTS=OFF \
    "${options[@]}" >/dev/null
  cmake --build "$dir" --target "${targets[@]}" -j"$(nproc)" >/dev/null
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

calc() { awk "BEGIN { print $1 }"; }
less() { awk "BEGIN { exit !($1 < $2) }"; }
greater() { awk "BEGIN { exit !($1 > $2) }"; }
