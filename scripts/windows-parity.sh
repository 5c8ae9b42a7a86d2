#!/usr/bin/env bash
# scripts/windows-parity.sh LINUX_CLI WINDOWS_BUILD -- checks that ostrel-cli.exe of the
# Windows build, under wine, writes byte for byte what the Linux build's ostrel-cli writes on
# generated archives: Shift_JIS with the defaults, mixed codes with both conversions, MIMEALL,
# --mbox, "-" in and out, and a folder run over files with Japanese names.
set -euo pipefail
linux_cli=$(realpath "$1")
windows_build=$(realpath "$2")
windows_cli="$windows_build/cli/ostrel-cli.exe"
wine_run="$windows_build/wine-run.sh"
repo=$(cd "$(dirname "$0")/.." && pwd)
# The corpus generator, where the benchmarks find it (bench/common.sh).
gen_corpus=$(realpath -m "${OSTREL_CORPUS_GENERATOR:-$repo/../shared/bench/gen_corpus.py}")
[ -f "$gen_corpus" ] || { echo "no corpus generator at $gen_corpus: set OSTREL_CORPUS_GENERATOR" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Each side keeps its settings apart: nothing stored is read (--defaults) or written.
export XDG_CONFIG_HOME="$work/linux-config"

python3 "$gen_corpus" --size 4M --encoding sjis --seed 1 --out sjis.txt 2>/dev/null
python3 "$gen_corpus" --size 4M --encoding mixed --seed 2 --out mixed.txt 2>/dev/null
# An mbox: LF line ends, a From line before each mail instead of the separator after it.
python3 - <<'PY'
data = open("sjis.txt", "rb").read().replace(b"\r\n", b"\n")
mails = [m for m in data.split(b"----------\n") if m]
with open("mail.mbox", "wb") as out:
    for i, mail in enumerate(mails):
        out.write(b"From sender%d@example.jp Mon Dec 21 10:00:00 2026\n" % i + mail)
PY
# Encoded words in many charsets, with characters wine's own CP932 refuses (U+301C, U+2212).
python3 - <<'PY'
import base64
words = [("UTF-8", "波ダッシュ〜と−記号"), ("ISO-8859-1", "caf\u00e9"), ("KOI8-R", "Жук"),
         ("Shift_JIS", "日本語"), ("EUC-JP", "ﾊﾝｶｸ漢字"), ("windows-1252", "\u20ac5"),
         ("ISO-8859-7", "Αθήνα"), ("UTF-8", "\U0001F600"), ("X-UNKNOWN", "abc")]
with open("words.txt", "wb") as out:
    for i in range(200):
        charset, text = words[i % len(words)]
        raw = text.encode(charset if charset != "X-UNKNOWN" else "ascii")
        b = base64.b64encode(raw).decode()
        out.write(f"From: a@example.jp\r\nSubject: =?{charset}?B?{b}?= {i}\r\n"
                  f"X-Note: =?{charset.lower()}?Q?{''.join('=%02X' % c for c in raw)}?=\r\n"
                  f"\r\nbody {i}\r\n----------\r\n".encode())
PY
mkdir -p folder-in
for name in 受信箱 送信済み メール一覧; do head -c 300000 mixed.txt > "folder-in/$name.txt"; done

failures=0
# compare NAME ARGS...: one run on each side, outputs into linux-NAME and windows-NAME.
compare() {
  local name=$1
  shift
  local linux_args=() windows_args=()
  for arg in "$@"; do
    linux_args+=("${arg//@OUT@/linux-$name}")
    windows_args+=("${arg//@OUT@/windows-$name}")
  done
  local linux_status=0 windows_status=0
  "$linux_cli" "${linux_args[@]}" 2>"linux-$name.err" || linux_status=$?
  "$wine_run" "$windows_cli" "${windows_args[@]}" 2>"windows-$name.err" || windows_status=$?
  if [ "$linux_status" != "$windows_status" ]; then
    echo "FAIL $name: exit $linux_status on Linux, $windows_status on Windows"
    failures=$((failures + 1))
  elif ! diff -r "linux-$name" "windows-$name" >/dev/null; then
    echo "FAIL $name: the outputs differ"
    failures=$((failures + 1))
  else
    echo "same $name ($(du -sb "linux-$name" | cut -f1) bytes, exit $linux_status)"
  fi
}

compare sjis-defaults --defaults --set HonbunSep=---------- sjis.txt @OUT@
compare mixed-conversions --defaults --set HonbunSep=---------- --set JisSjis=1 \
  --set MIME_DECODE=1 mixed.txt @OUT@
compare mimeall --defaults --set HonbunSep=---------- --set JisSjis=1 --set MIME_DECODE=1 \
  --set MIMEALL=1 mixed.txt @OUT@
compare mimeall-words --defaults --set HonbunSep=---------- --set MIME_DECODE=1 \
  --set MIMEALL=1 --set sonota1=X-Note words.txt @OUT@
compare mbox --defaults --mbox mail.mbox @OUT@
mkdir -p linux-folder windows-folder
compare folder --defaults --pattern folder --set HonbunSep=---------- --set JisSjis=1 \
  folder-in @OUT@

# "-" in and out, through pipes.
"$linux_cli" --defaults --set HonbunSep=---------- --set JisSjis=1 - - <mixed.txt >linux-pipe
"$wine_run" "$windows_cli" --defaults --set HonbunSep=---------- --set JisSjis=1 - - \
  <mixed.txt >windows-pipe
if cmp -s linux-pipe windows-pipe; then
  echo "same pipe ($(stat -c %s linux-pipe) bytes)"
else
  echo "FAIL pipe: the outputs differ"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures of the runs differ"; exit 1; }
echo "ostrel-cli.exe under wine writes what the Linux build writes."
