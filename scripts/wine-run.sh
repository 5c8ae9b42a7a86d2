#!/usr/bin/env bash
# scripts/wine-run.sh PREFIX PROGRAM [ARG...] -- runs a Windows program of the mingw build under
# wine, in the private wine prefix PREFIX (made on first use), as ctest and the tests do.
set -euo pipefail
prefix=$(realpath -m "$1")
shift
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$prefix/.ostrel-ready" ]; then
  mkdir -p "$prefix"
  # One boot for every test program that starts at once, finished before any of them runs.
  (
    flock 9
    if [ ! -f "$prefix/.ostrel-ready" ]; then
      wine wineboot --init >/dev/null 2>&1
      # The window tests make real windows; wine's null graphics driver lets them run without
      # a display.
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
      # A program that crashes ends with its report, not behind a crash dialog no one sees.
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
      wineserver -w
      touch "$prefix/.ostrel-ready"
    fi
  ) 9>"$prefix.lock"
fi
# A server that outlives each program by a minute saves each later one its start. The system
# processes it keeps would hold the caller's pipes open as long, so the program's output goes
# through files.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
wine "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
exit $status
