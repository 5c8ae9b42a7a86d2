#!/usr/bin/env bash
# scripts/screenshots-dialogs.sh [BUILD] -- screenshots of the Win32 Settings dialog (every page)
# and the about box under wine on Xvfb, in Japanese and in English, into docs/screenshots/
# (settings-win32-<page>-<language>.png, about-win32-<language>.png). BUILD is the Windows build folder
# (default build/windows, made by `cmake --preset windows && cmake --build --preset windows`).
set -euo pipefail
[ -n "${OSTREL_TRACE:-}" ] && set -x
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/windows}")
show="$build/tests/win32/dialogs/show_dialogs.exe"
out="$root/docs/screenshots"
[ -f "$show" ] || { echo "no $show: build the Windows preset first" >&2; exit 1; }

# shellcheck source=scripts/packages.sh
source "$root/scripts/packages.sh"
ensure_packages "${OSTREL_WINDOWS_PACKAGES[@]}" "${OSTREL_SCREENSHOT_PACKAGES[@]}"
for locale in ja_JP en_US; do
  if ! locale -a | grep -qix "$locale.utf8"; then
    runner=()
    [ "$(id -u)" -eq 0 ] || runner=(sudo)
    "${runner[@]}" localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
  fi
done

# A display and a wine prefix of their own: the test prefix has no display driver.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display WINEPREFIX="$build/wineprefix-screenshots" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
if [ ! -d "$WINEPREFIX" ]; then
  LC_ALL=ja_JP.UTF-8 wine wineboot --init >/dev/null 2>&1
  wineserver -w
fi
mkdir -p "$out"

# shoot NAME LANGUAGE TITLE ARG... shows a dialog, saves its window as NAME.png, closes it.
# Xvfb has no window manager, so the window is its client area, without frame and caption.
shoot() {
  local name=$1 language=$2 title=$3 window
  shift 3
  LC_ALL=$language LANG=$language wine "$show" "$@" >/dev/null 2>&1 &
  local program=$!
  window=$(xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)
  sleep 1  # the page turned and painted
  import -window "$window" "$out/$name.png"
  xdotool key --window "$window" Escape
  wait "$program" || true
  echo "$out/$name.png"
}

pages=(headers x-headers lotus-notes pattern other extension)
for language in ja en; do
  case $language in
    ja) locale=ja_JP.UTF-8 settings=設定 ;;
    en) locale=en_US.UTF-8 settings=Settings ;;
  esac
  for page in "${!pages[@]}"; do
    shoot "settings-win32-${pages[$page]}-$language" "$locale" "$settings" settings "$page"
  done
  shoot "about-win32-$language" "$locale" Ostrel about
done
