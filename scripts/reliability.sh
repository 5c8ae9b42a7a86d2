#!/usr/bin/env bash
# scripts/reliability.sh [OSTREL_CLI] -- how ostrel-cli stands up to kills, full disks, write
# errors and bad inputs; prints one line of figures per kind. Run as root for the full-disk and
# write-error cases (a small tmpfs, a loop device over the lossy FUSE disk of the tests); they
# are reported as skipped otherwise.
#   KILLS=200 BAD_INPUTS=300 scripts/reliability.sh build/rel/cli/ostrel-cli
set -u
cli=$(realpath "${1:-build/rel/cli/ostrel-cli}")
lossy_disk=$(realpath "$(dirname "$cli")/../tests/cli/lossy_disk" 2>/dev/null || true)
kills=${KILLS:-200}
bad_inputs=${BAD_INPUTS:-300}
work=$(mktemp -d /tmp/ostrel-reliability-XXXXXX)
export XDG_CONFIG_HOME=$work/config
trap 'umount -l "$work"/small "$work"/ext2 2>/dev/null; rm -rf "$work"' EXIT

# A mail archive of about 40 MB: headers to drop, a body to keep.
make_input() {
  python3 - "$1" <<'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for m in range(20000):
        f.write(b"Received: from a\r\nX-Mailer: x\r\nSubject: mail %d\r\n\r\n" % m)
        f.write(b"body line of mail %d, long enough to make the archive large\r\n" % m * 30)
PY
}

# Hidden leftovers of a run in a folder: temporary names the program uses.
leftovers() { find "$1" -name '.*ostrel*' | wc -l; }

run() { "$cli" --defaults --set HonbunSep=--- "$@" >/dev/null 2>&1; }

make_input "$work/mail.txt"
run "$work/mail.txt" "$work/expected.txt" || { echo "reference run failed"; exit 1; }
original=$(sha256sum <"$work/mail.txt")
expected=$(sha256sum <"$work/expected.txt")

# 1. Kills: SIGKILL, SIGTERM or SIGHUP at a random moment of an in-place run. The input must be
# whole under its name or as name.bak beside a whole output, and nothing else left behind.
survived=0 interrupted=0
for ((i = 0; i < kills; i++)); do
  d=$work/kill$i && mkdir "$d" && cp "$work/mail.txt" "$d/mail.txt"
  signal=$(((i % 3 == 0)) && echo KILL || ( ((i % 3 == 1)) && echo TERM || echo HUP))
  "$cli" --defaults --set HonbunSep=--- "$d/mail.txt" "$d/mail.txt" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 120)))"
  kill -s "$signal" "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ $? -ne 0 ] && interrupted=$((interrupted + 1))
  ok=1
  if [ -e "$d/mail.txt.bak" ]; then
    [ "$(sha256sum <"$d/mail.txt.bak")" = "$original" ] || ok=0
    [ "$(sha256sum <"$d/mail.txt")" = "$expected" ] || ok=0
  else
    [ "$(sha256sum <"$d/mail.txt")" = "$original" ] || ok=0
  fi
  [ "$(leftovers "$d")" -eq 0 ] || ok=0
  survived=$((survived + ok))
  rm -rf "$d"
done
echo "kills: $survived of $kills in-place runs signalled (SIGKILL, SIGTERM, SIGHUP; $interrupted stopped mid-run) lost nothing and left nothing"

# 2. A full disk: a 3 MB input on a 4 MB tmpfs, whose 3 MB output cannot fit (new file, in place, folder
# to a new folder, folder in place). Each must end with exit 3, the input whole under its name,
# no output, nothing left behind.
if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/small" && mount -t tmpfs -o size=4m tmpfs "$work/small"; then
  passed=0 cases=0
  for kind in new in-place folder-new folder; do
    rm -rf "${work:?}/small/"* && mkdir -p "$work/small/in"
    head -c 3000000 "$work/mail.txt" >"$work/small/in/mail.txt"
    before=$(sha256sum <"$work/small/in/mail.txt")
    case $kind in
      new) run "$work/small/in/mail.txt" "$work/small/out.txt"; status=$? ;;
      in-place) run "$work/small/in/mail.txt" "$work/small/in/mail.txt"; status=$? ;;
      folder-new) run --pattern folder "$work/small/in" "$work/small/out"; status=$? ;;
      folder) run --pattern folder "$work/small/in" "$work/small/in"; status=$? ;;
    esac
    cases=$((cases + 1))
    now=$(sha256sum <"$work/small/in/mail.txt" 2>/dev/null || sha256sum <"$work/small/in_bak/mail.txt")
    if [ "$status" -eq 3 ] && [ "$now" = "$before" ] && [ "$(leftovers "$work/small")" -eq 0 ] &&
       [ ! -e "$work/small/out.txt" ] && [ ! -e "$work/small/out/mail.txt" ]; then
      passed=$((passed + 1))
    else
      echo "  disk full, $kind: exit $status" >&2
    fi
  done
  umount "$work/small"
  echo "disk full: $passed of $cases cases (new output, in place, folder to a new folder, folder in place) gave exit 3 and kept the input"
else
  echo "disk full: skipped (needs root to mount a small tmpfs)"
fi

# 3. Write errors: ext2 on a loop device over the lossy FUSE disk; each run loses four writes.
if [ "$(id -u)" -eq 0 ] && [ -x "$lossy_disk" ] && [ -e /dev/fuse ] && [ -e /dev/loop-control ]; then
  truncate -s 128M "$work/backing.img" && mkdir -p "$work/fuse" "$work/ext2"
  "$lossy_disk" "$work/backing.img" "$work/fuse" & server=$!
  for _ in $(seq 50); do [ -e "$work/fuse/disk" ] && break; sleep 0.1; done
  loop=$(losetup -f --show "$work/fuse/disk") && mkfs.ext2 -q "$loop" && mount "$loop" "$work/ext2"
  runs=${WRITE_ERROR_RUNS:-20} passed=0
  for ((i = 0; i < runs; i++)); do
    sync
    kill -USR1 "$server"
    run "$work/mail.txt" "$work/ext2/out$i.txt"
    status=$?
    if [ "$status" -eq 3 ] && [ ! -e "$work/ext2/out$i.txt" ]; then
      passed=$((passed + 1))
    elif [ "$status" -eq 0 ] && [ "$(sha256sum <"$work/ext2/out$i.txt")" = "$expected" ]; then
      passed=$((passed + 1))  # the lost writes hit blocks that were written again
    else
      echo "  write error run $i: exit $status" >&2
    fi
  done
  umount -l "$work/ext2"; losetup -d "$loop"; fusermount3 -u "$work/fuse" 2>/dev/null; kill "$server" 2>/dev/null
  echo "write errors: $passed of $runs runs losing four writes each gave exit 3 and no output, or a whole one"
else
  echo "write errors: skipped (needs root, /dev/fuse, loop devices and the lossy_disk test helper)"
fi

# 4. Bad inputs: random bytes, NUL, 0x1A, stray ESC sequences, endless lines, invalid
# Shift_JIS, through every conversion. Each run must end with 0, never a crash.
passed=0
for ((i = 0; i < bad_inputs; i++)); do
  python3 - "$work/bad.txt" "$i" <<'PY'
import random, sys
r = random.Random(int(sys.argv[2]))
pieces = [b"\x00", b"\x1a", b"\r", b"\n", b"\r\n", b"\x1b$B", b"\x1b(B", b"=?ISO-2022-JP?B?",
          b"?=", b"Subject: ", b"From ", b"\x81", b"\xff", b"\x82\xa0", b"X" * 70000]
with open(sys.argv[1], "wb") as f:
    for _ in range(r.randrange(1, 400)):
        f.write(r.choice(pieces) if r.random() < 0.5 else bytes(r.randrange(256) for _ in range(r.randrange(40))))
PY
  rm -f "$work/bad.out"
  "$cli" --defaults --set JisSjis=1 --set MIME_DECODE=1 "$work/bad.txt" "$work/bad.out" >/dev/null 2>&1
  status=$?
  [ "$status" -eq 0 ] && passed=$((passed + 1)) || echo "  bad input $i: exit $status" >&2
done
echo "bad inputs: $passed of $bad_inputs random damaged inputs ran to exit 0 (no crash, no abort)"

# 5. Memory: a 300 MB line without a line end under a 400 MB address-space limit must end with
# 0 or 3 (a message), never an abort.
head -c 300000000 /dev/zero | tr '\0' 'x' >"$work/long.txt"
rm -f "$work/long.out"
(ulimit -v 400000 && exec "$cli" --defaults "$work/long.txt" "$work/long.out") >/dev/null 2>&1
status=$?
echo "memory: a 300 MB line under ulimit -v 400000 gave exit $status ($([ $status -eq 0 ] || [ $status -eq 3 ] && echo "as it must" || echo "an abort"))"

# 6. Blocked reads: a FIFO without a writer, one whose writer sends nothing, a slow writer,
# standard input that stalls after 3 MB (read ahead on a thread of its own), and --append to a
# FIFO. SIGINT, SIGTERM or SIGHUP while the program waits for input must end it with exit 1 and
# nothing left behind, within 200 ms.
blocked_reads() {
  local d=$work/blocked runs=${BLOCKED_READ_RUNS:-2} passed=0 total=0 slowest=0
  local kind sig i pid writer status start ms args
  # Until the program holds the FIFO open, it has not got to its input yet.
  holds_fifo() {
    for _ in $(seq 500); do
      ls -l "/proc/$1/fd" 2>/dev/null | grep -q -- "-> $d/in.txt\$" && return 0
      sleep 0.01
    done
    return 1
  }
  for ((i = 0; i < runs; i++)); do
    for kind in no-writer silent slow stdin append; do
      for sig in INT TERM HUP; do
        rm -rf "$d" && mkdir -p "$d" && mkfifo "$d/in.txt" && cp "$work/mail.txt" "$d/mail.txt"
        writer=
        # The writer's end is the script's alone: the program must not hold the FIFO open early.
        [ "$kind" != no-writer ] && [ "$kind" != append ] && exec 3<>"$d/in.txt"
        [ "$kind" = slow ] && { while :; do printf 'Subject: s\r\n'; sleep 0.3; done >&3 & writer=$!; }
        args=("$d/in.txt" "$d/out.txt")
        [ "$kind" = stdin ] && args=(- "$d/out.txt")
        [ "$kind" = append ] && args=(--append "$d/mail.txt" "$d/in.txt")
        if [ "$kind" = stdin ]; then
          "$cli" --defaults --set HonbunSep=--- "${args[@]}" <"$d/in.txt" >/dev/null 2>&1 3>&- &
          pid=$!
          head -c 3000000 "$work/mail.txt" >&3
        else
          "$cli" --defaults --set HonbunSep=--- "${args[@]}" >/dev/null 2>&1 3>&- &
          pid=$!
          holds_fifo "$pid" || echo "  blocked read, $kind: the program never opened its FIFO" >&2
        fi
        start=$(date +%s%N)
        kill -s "$sig" "$pid"
        wait "$pid"
        status=$?
        ms=$((($(date +%s%N) - start) / 1000000))
        [ -n "$writer" ] && kill "$writer" 2>/dev/null && wait "$writer" 2>/dev/null
        exec 3>&-
        total=$((total + 1))
        [ "$ms" -gt "$slowest" ] && slowest=$ms
        rm -f "$d/in.txt"
        if [ "$status" -eq 1 ] && [ "$ms" -le 200 ] && [ "$(ls -A "$d")" = mail.txt ] &&
           [ "$(sha256sum <"$d/mail.txt")" = "$original" ]; then
          passed=$((passed + 1))
        else
          echo "  blocked read, $kind, SIG$sig: exit $status after $ms ms, left: $(ls -A "$d" | tr '\n' ' ')" >&2
        fi
      done
    done
  done
  rm -rf "$d"
  echo "blocked reads: $passed of $total runs signalled while waiting for input (no writer, a silent writer, a slow writer, standard input stalled after 3 MB, --append to a FIFO; SIGINT, SIGTERM, SIGHUP) gave exit 1 within 200 ms and left nothing; slowest $slowest ms"
}
blocked_reads
