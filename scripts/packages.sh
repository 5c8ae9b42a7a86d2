# scripts/packages.sh -- sourced by run.sh and test.sh: installs the Debian packages they need.

# ensure_packages PACKAGE... installs the missing ones with apt-get, as root or through sudo;
# otherwise prints the apt-get line to run and exits.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local runner=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      runner=(sudo)
    else
      echo "Ostrel needs Debian packages that are not installed. Run:" >&2
      echo "  sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}" >&2
  "${runner[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${runner[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program needs.
OSTREL_BUILD_PACKAGES=(build-essential cmake pkg-config python3 libsqlite3-dev qt6-base-dev
  qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools libgl-dev libxkbcommon-dev fonts-ipafont-gothic)
# What building and running the tests needs besides.
OSTREL_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev clang-tidy-14
  desktop-file-utils appstream qt6-translations-l10n fuse3 libfuse3-dev e2fsprogs lintian procmail
  clang-format python3)
# What the Windows build (mingw-w64, the posix thread model) and its tests under wine need.
OSTREL_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 wine nsis googletest unzip)
# What the screenshots of the Win32 windows under wine need besides (scripts/screenshots-dialogs.sh,
# scripts/win32-screenshots.sh): a display, a Japanese font and locale, a window finder and a
# screenshot tool.
OSTREL_SCREENSHOT_PACKAGES=(xvfb x11-utils xdotool imagemagick fonts-ipafont-gothic locales)
