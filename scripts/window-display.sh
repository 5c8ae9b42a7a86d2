#!/usr/bin/env bash
# scripts/window-display.sh start|stop DIR [WINEPREFIX] -- the X server that the Win32 window's
# tests draw on: an Xvfb of their own (wine needs a display to make windows), its display name in
# DIR/display for scripts/wine-window-run.sh. Both end the wine prefix's programs first: a wine
# session started without the display (the build's listing of the tests) cannot make windows,
# and one that outlived its display neither.
set -euo pipefail
command=$1
dir=$(realpath -m "$2")
prefix=${3:-}
mkdir -p "$dir"
stop_wine() {
  if [ -n "$prefix" ] && [ -d "$prefix" ]; then
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
  fi
}
case $command in
  start)
    stop_wine
    if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then exit 0; fi
    rm -f "$dir/display" "$dir/number"
    # Detached, and on no pipe of the caller's, so that ctest does not wait for it.
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/number" \
      </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/pid"
    for _ in $(seq 100); do
      if [ -s "$dir/number" ]; then
        echo ":$(tr -d '\n' <"$dir/number")" >"$dir/display"
        # The session's desktop and shell up before the first test: the first folder browser
        # of a session that is still starting them misses its preselection.
        if [ -n "$prefix" ] && [ -f "$prefix/.ostrel-ready" ]; then
          DISPLAY=$(cat "$dir/display") WINEPREFIX=$prefix WINEDEBUG=-all \
            wine cmd /c exit </dev/null >/dev/null 2>&1 || true
        fi
        exit 0
      fi
      sleep 0.1
    done
    echo "Xvfb did not start (apt-get install xvfb)" >&2
    exit 1
    ;;
  stop)
    stop_wine
    if [ -f "$dir/pid" ]; then kill "$(cat "$dir/pid")" 2>/dev/null || true; fi
    rm -f "$dir/pid" "$dir/display" "$dir/number"
    ;;
  *)
    echo "usage: $0 start|stop DIR [WINEPREFIX]" >&2
    exit 2
    ;;
esac
