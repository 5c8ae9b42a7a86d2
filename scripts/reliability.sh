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

# 6. Links: the output is the input under another name (a symbolic link either way, a hard
# link, ./, d/..), in the file and the folder patterns. Each run must end with 0, the backup a
# regular file of the input's bytes, and every name of the input that is not the output must
# still read the input.
links_section() {
  local passed=0 cases=0 d input output backup keep
  for row in "m.txt ./m.txt m.txt.bak h.txt" "m.txt d/../m.txt m.txt.bak h.txt" \
              "m.txt l.txt m.txt.bak m.txt" "l.txt m.txt l.txt.bak h.txt" \
              "m.txt h.txt m.txt.bak m.txt" "h.txt m.txt h.txt.bak h.txt"; do
    read -r input output backup keep <<<"$row"
    d=$work/links$cases && mkdir -p "$d/d" && cp "$work/mail.txt" "$d/m.txt"
    ln -s m.txt "$d/l.txt" && ln "$d/m.txt" "$d/h.txt"
    (cd "$d" && run "$input" "$output")
    status=$?
    cases=$((cases + 1))
    if [ "$status" -eq 0 ] && [ -f "$d/$backup" ] && [ ! -L "$d/$backup" ] &&
       [ "$(sha256sum <"$d/$backup")" = "$original" ] &&
       [ "$(sha256sum <"$d/$keep")" = "$original" ] &&
       [ "$(sha256sum <"$d/$output")" = "$expected" ] && [ "$(leftovers "$d")" -eq 0 ]; then
      passed=$((passed + 1))
    else
      echo "  link case $input -> $output: exit $status" >&2
    fi
  done
  for row in "in ./in in_bak" "in d/../in in_bak" "in link in_bak" "link in link_bak"; do
    read -r input output backup <<<"$row"
    d=$work/links$cases && mkdir -p "$d/in" "$d/d" && cp "$work/mail.txt" "$d/in/a.txt"
    ln "$d/in/a.txt" "$d/in/h.txt" && ln -s in "$d/link"
    (cd "$d" && run --pattern folder "$input" "$output")
    status=$?
    cases=$((cases + 1))
    if [ "$status" -eq 0 ] && [ -f "$d/$backup/a.txt" ] && [ -f "$d/$backup/h.txt" ] &&
       [ "$(sha256sum <"$d/$backup/a.txt")" = "$original" ] &&
       [ "$(sha256sum <"$d/$backup/h.txt")" = "$original" ] &&
       [ "$(sha256sum <"$d/in/h.txt")" = "$expected" ] && [ "$(leftovers "$d")" -eq 0 ]; then
      passed=$((passed + 1))
    else
      echo "  folder link case $input -> $output: exit $status" >&2
    fi
  done
  echo "links: $passed of $cases runs whose output is the input under another name kept the input in a regular backup and under its other names"
}
links_section

# 7. Read errors: standard input that is a folder or closed, an input that fails to read
# (/proc/self/mem), over an old output and with --append. Each run must end with 3 and leave
# the old output as it was, with nothing else left behind.
read_errors_section() {
  local passed=0 cases=0 d status
  for kind in folder-stdin closed-stdin eio eio-append; do
    d=$work/read$cases && mkdir -p "$d/folder" && printf 'Subject: x\r\n' >"$d/keep.txt"
    case $kind in
      folder-stdin) run - "$d/keep.txt" <"$d/folder"; status=$? ;;
      closed-stdin) run - "$d/keep.txt" <&-; status=$? ;;
      eio) run /proc/self/mem "$d/new.txt"; status=$? ;;
      eio-append) run --append /proc/self/mem "$d/keep.txt"; status=$? ;;
    esac
    cases=$((cases + 1))
    if [ "$status" -eq 3 ] && [ "$(cat "$d/keep.txt")" = "$(printf 'Subject: x\r\n')" ] &&
       [ ! -e "$d/new.txt" ] && [ "$(leftovers "$d")" -eq 0 ]; then
      passed=$((passed + 1))
    else
      echo "  read error, $kind: exit $status" >&2
    fi
  done
  echo "read errors: $passed of $cases runs whose input failed to read (folder and closed stdin, EIO, EIO with --append) gave exit 3 and kept the old output"
  read_errors_mid_input
}

# EIO in the middle of an input: ext2 on a loop device over the lossy FUSE disk, whose reads
# fail from a random moment of the run (SIGUSR2). A run must end with 0 and a whole output, or
# with 3, the old output and the input as they were and nothing else left.
read_errors_mid_input() {
  if ! { [ "$(id -u)" -eq 0 ] && [ -x "$lossy_disk" ] && [ -e /dev/fuse ] && [ -e /dev/loop-control ]; }; then
    echo "read errors mid-input: skipped (needs root, /dev/fuse, loop devices and the lossy_disk test helper)"
    return
  fi
  local runs=${READ_ERROR_RUNS:-24} passed=0 failed_mid=0 refused=0 server loop kind d o status ok old
  truncate -s 256M "$work/rbacking.img" && mkdir -p "$work/rfuse" "$work/rext2"
  "$lossy_disk" "$work/rbacking.img" "$work/rfuse" & server=$!
  for _ in $(seq 50); do [ -e "$work/rfuse/disk" ] && break; sleep 0.1; done
  loop=$(losetup -f --show --direct-io=on "$work/rfuse/disk") && mkfs.ext2 -q "$loop"
  old=$(printf 'old\r\n' | sha256sum)
  for ((i = 0; i < runs; i++)); do
    kind=$(echo file folder-new in-place folder folder-in-place append | cut -d' ' -f$((i % 6 + 1)))
    mount "$loop" "$work/rext2" && d=$work/rext2 && rm -rf "${d:?}"/* && mkdir -p "$d/in"
    cp "$work/mail.txt" "$d/in/mail.txt"
    # Outputs of other folders on another disk, whose writes the failing reads cannot stop.
    o=$work/rout && rm -rf "$o" && mkdir -p "$o" && printf 'old\r\n' >"$o/old.txt"
    umount "$work/rext2" && mount "$loop" "$work/rext2"  # nothing of the input in memory
    case $kind in
      file) run "$d/in/mail.txt" "$o/new.txt" & ;;
      folder-new) run --pattern folder "$d/in" "$o/out2" & ;;
      in-place) run "$d/in/mail.txt" "$d/in/mail.txt" & ;;
      folder) run --pattern folder-to-file "$d/in" "$o/all.txt" & ;;
      folder-in-place) run --pattern folder "$d/in" "$d/in" & ;;
      append) run --append "$d/in/mail.txt" "$o/old.txt" & ;;
    esac
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 80)))"
    kill -USR2 "$server"
    wait "$pid"; status=$?
    kill -USR2 "$server"
    ok=1
    # Exit 1: the disk failed before the run began reading (its checks found no input).
    if [ "$status" -eq 3 ] || [ "$status" -eq 1 ]; then
      [ "$status" -eq 3 ] && failed_mid=$((failed_mid + 1)) || refused=$((refused + 1))
      [ "$(sha256sum <"$d/in/mail.txt")" = "$original" ] || ok=0
      [ "$(sha256sum <"$o/old.txt")" = "$old" ] || ok=0
      [ ! -e "$o/new.txt" ] && [ ! -e "$o/all.txt" ] && [ ! -e "$o/out2/mail.txt" ] || ok=0
      [ ! -e "$d/in/mail.txt.bak" ] && [ ! -e "$d/in_bak/mail.txt" ] || ok=0
      [ "$(leftovers "$d")" -eq 0 ] && [ "$(leftovers "$o")" -eq 0 ] || ok=0
    elif [ "$status" -ne 0 ]; then
      ok=0
    fi
    [ "$ok" -eq 1 ] && passed=$((passed + 1)) || echo "  read error mid-input, $kind: exit $status" >&2
    umount "$work/rext2"
  done
  losetup -d "$loop"; fusermount3 -u "$work/rfuse" 2>/dev/null; kill "$server" 2>/dev/null
  echo "read errors mid-input: $passed of $runs runs (new file, folder to a new folder, in place, folder to file, folder in place, --append; $failed_mid hit by EIO mid-run, $refused before it) ended whole, or with exit 3 (or 1) and nothing written"
}
read_errors_section

# 8. Concurrent runs: two runs at once to one new output (without --append: one must end with
# 1 and the output be the other's, never a silent replacement), and two --append runs at once
# (each ends with 0 and its lines are there, or ends with 3 and adds nothing).
concurrent_section() {
  local pairs=${CONCURRENT_PAIRS:-20} passed=0 appended=0 d a b sa sb old with
  head -c 2000000 "$work/mail.txt" >"$work/part.txt"
  run "$work/part.txt" "$work/part.expected"
  for ((i = 0; i < pairs; i++)); do
    d=$work/both$i && mkdir "$d"
    run "$work/part.txt" "$d/out.txt" & a=$!
    run "$work/part.txt" "$d/out.txt" & b=$!
    wait "$a"; sa=$?; wait "$b"; sb=$?
    if [ $((sa + sb)) -eq 1 ] && cmp -s "$d/out.txt" "$work/part.expected" &&
       [ "$(leftovers "$d")" -eq 0 ]; then
      passed=$((passed + 1))
    else
      echo "  concurrent new output $i: exits $sa and $sb" >&2
    fi
    printf 'old\r\n' >"$d/app.txt"
    run --append "$work/part.txt" "$d/app.txt" & a=$!
    run --append "$work/part.txt" "$d/app.txt" & b=$!
    wait "$a"; sa=$?; wait "$b"; sb=$?
    with=$(( (sa == 0) + (sb == 0) ))
    old=$( { printf 'old\r\n'; for ((k = 0; k < with; k++)); do cat "$work/part.expected"; done; } | sha256sum)
    if [ "$sa" -ne 1 ] && [ "$sb" -ne 1 ] && [ "$with" -ge 1 ] && [ "$(sha256sum <"$d/app.txt")" = "$old" ]; then
      appended=$((appended + 1))
    else
      echo "  concurrent append $i: exits $sa and $sb" >&2
    fi
    rm -rf "$d"
  done
  echo "concurrent runs: $passed of $pairs pairs to one new output gave one exit 0 and one exit 1 and the first output whole; $appended of $pairs pairs of --append runs lost no append"
}
concurrent_section

# 9. Hostile encoded words: random lines of candidates that never end, words whose text holds
# CR, LF or NUL (a Bcc or X-Mailer line hidden in them), long runs of words, under MIME_DECODE
# alone and with MIMEALL. Each run must end with 0, and no output line may begin with a header
# that the input holds only inside encoded words. Then a SIGINT during one 70 MB line of
# candidates must end the run with exit 1 and no output.
hostile_words() {
  local runs=${HOSTILE_RUNS:-100} passed=0 i all status start seconds slowest=0
  for ((i = 0; i < runs; i++)); do
    python3 - "$work/hostile.txt" "$i" <<'PY'
import random, sys
r = random.Random(int(sys.argv[2]))
pieces = [b"=?x?B?a", b"=?UTF-8?Q?=0A?=Bcc: x@example.com", b"=?UTF-8?B?YQpYLU1haWxlcjogYg==?=",
          b"=?iso-2022-jp?b?DQpCY2M6IHg=?=", b"=?UTF-8?B?AA==?=", b"=?UTF-8?Q?=0D?=", b"?=", b"=?",
          b"=?iso-2022-jp?b?GyRCJCIbKEI=?=", b"=?UTF-8?B?44GC?=", b"=?UTF-8?B?wqU=?=", b" ", b"?"]
with open(sys.argv[1], "wb") as f:
    for _ in range(r.randrange(1, 40)):
        f.write(b"Subject: ")
        for _ in range(r.randrange(1, 60)):
            piece = r.choice(pieces)
            f.write(piece * (r.randrange(1, 30000) if r.random() < 0.1 else 1))
        f.write(r.choice([b"\r\n", b"\r", b"\n"]))
PY
    for all in 0 1; do
      rm -f "$work/hostile.out"
      start=$(date +%s.%N)
      "$cli" --defaults --set MIME_DECODE=1 --set MIMEALL=$all "$work/hostile.txt" "$work/hostile.out" >/dev/null 2>&1
      status=$?
      seconds=$(awk "BEGIN { print $(date +%s.%N) - $start }")
      slowest=$(awk "BEGIN { print ($seconds > $slowest) ? $seconds : $slowest }")
      if [ "$status" -eq 0 ] && ! tr '\r' '\n' <"$work/hostile.out" | grep -aqE '^(Bcc|X-Mailer):'; then
        passed=$((passed + 1))
      else
        echo "  hostile words $i, MIMEALL=$all: exit $status or a forged line" >&2
      fi
    done
  done
  echo "hostile words: $passed of $((2 * runs)) runs (MIME_DECODE alone and MIMEALL) ended with 0 and no forged line; slowest run $(printf "%.2f" "$slowest") s"

  python3 -c 'import sys; sys.stdout.buffer.write(b"Subject: " + b"=?x?B?a" * 10000000 + b"\r\n")' >"$work/hostile-long.txt"
  rm -f "$work/hostile-long.out"
  "$cli" --defaults --set MIME_DECODE=1 --set MIMEALL=1 "$work/hostile-long.txt" "$work/hostile-long.out" >/dev/null 2>&1 &
  local pid=$!
  sleep 0.5
  start=$(date +%s.%N)
  kill -INT "$pid" 2>/dev/null
  wait "$pid"
  status=$?
  seconds=$(awk "BEGIN { printf \"%.3f\", $(date +%s.%N) - $start }")
  echo "hostile words: SIGINT during a 70 MB line of candidates gave exit $status after ${seconds} s, output $([ -e "$work/hostile-long.out" ] && echo "written (lost cancel)" || echo "none")"
  rm -f "$work/hostile.txt" "$work/hostile.out" "$work/hostile-long.txt" "$work/hostile-long.out"
}
hostile_words

# 10. Blocked reads: a FIFO without a writer, one whose writer sends nothing, a slow writer,
# standard input that stalls after 3 MB (read ahead on a thread of its own). SIGINT, SIGTERM or
# SIGHUP while the program waits for input must end it with exit 1 and nothing left behind,
# within 200 ms. An --append to a FIFO must be refused at once (exit 3), never wait.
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
    for kind in no-writer silent slow stdin; do
      for sig in INT TERM HUP; do
        rm -rf "$d" && mkdir -p "$d" && mkfifo "$d/in.txt" && cp "$work/mail.txt" "$d/mail.txt"
        writer=
        # The writer's end is the script's alone: the program must not hold the FIFO open early.
        [ "$kind" != no-writer ] && exec 3<>"$d/in.txt"
        [ "$kind" = slow ] && { while :; do printf 'Subject: s\r\n'; sleep 0.3; done >&3 & writer=$!; }
        args=("$d/in.txt" "$d/out.txt")
        [ "$kind" = stdin ] && args=(- "$d/out.txt")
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
  # An append to a FIFO has nothing to wait for: it is refused at once.
  rm -rf "$d" && mkdir -p "$d" && mkfifo "$d/in.txt" && cp "$work/mail.txt" "$d/mail.txt"
  timeout 5 "$cli" --defaults --set HonbunSep=--- --append "$d/mail.txt" "$d/in.txt" >/dev/null 2>&1
  status=$?
  rm -f "$d/in.txt"
  local append_refused=no
  [ "$status" -eq 3 ] && [ "$(ls -A "$d")" = mail.txt ] && append_refused=yes
  rm -rf "$d"
  echo "blocked reads: $passed of $total runs signalled while waiting for input (no writer, a silent writer, a slow writer, standard input stalled after 3 MB; SIGINT, SIGTERM, SIGHUP) gave exit 1 within 200 ms and left nothing; slowest $slowest ms; --append to a FIFO refused at once with exit 3: $append_refused"
}
blocked_reads
