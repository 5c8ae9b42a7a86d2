#!/usr/bin/env bash
# Builds the Windows program and makes docs/screenshots/win32-*.png under wine on an Xvfb: the
# main window and the folder browser, in Japanese (a Japanese locale, with the Japanese font) and
# in English (an English locale). Xvfb has no window manager, so the windows have no title bars.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
ensure_packages "${OSTREL_WINDOWS_PACKAGES[@]}" "${OSTREL_SCREENSHOT_PACKAGES[@]}"

cmake --preset windows >/dev/null
cmake --build --preset windows --target ostrel -j3 >&2
program=$PWD/build/windows/win32/ostrel.exe

scratch=$(mktemp -d)
display=$scratch/display
cleanup() {
  scripts/window-display.sh stop "$display" "$scratch/prefix" || true
  rm -rf "$scratch"
}
trap cleanup EXIT
scripts/window-display.sh start "$display"
export DISPLAY
DISPLAY=$(cat "$display/display")
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all
mkdir -p "$scratch/mail/2026"

# The window that wine shows first, and its frame on the screen.
window_of() {
  for _ in $(seq 100); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then
      echo "$id"
      return
    fi
    sleep 0.2
  done
  echo "no window named $1" >&2
  return 1
}
grab() { sleep 1; import -window "$1" "$2"; }

for language in ja_JP.UTF-8:ja en_US.UTF-8:en; do
  locale=${language%%:*}
  suffix=${language#*:}
  rm -rf "$WINEPREFIX"
  LANG=$locale LC_ALL=$locale wine wineboot --init >/dev/null 2>&1
  # The folder pattern, so that Browse shows the folder browser.
  LANG=$locale LC_ALL=$locale wine reg add 'HKCU\Software\Halvorne\Kelvane' /v FileFol /t REG_SZ \
    /d 1 /f >/dev/null 2>&1
  LANG=$locale LC_ALL=$locale wine "$program" &
  main=$(window_of '^Ostrel$')
  xdotool windowmove "$main" 40 40
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  grab "$main" "docs/screenshots/win32-main-$suffix.png"
  xdotool key --window "$main" alt+b
  sleep 2
  browser=$(xdotool search --onlyvisible --name . 2>/dev/null | grep -v "^$main\$" | tail -1)
  grab "$browser" "docs/screenshots/win32-folder-browser-$suffix.png"
  xdotool key --window "$browser" Escape
  sleep 1
  xdotool key --window "$main" Escape
  wait
  WINEPREFIX=$WINEPREFIX wineserver -k || true
done
ls -1 docs/screenshots/win32-*.png
