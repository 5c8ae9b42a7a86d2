#!/usr/bin/env bash
# tests/windows/installer_test.sh BUILD VERSION -- makes the installer and the .zip with cpack, then
# installs silently under wine into a fresh folder, runs the installed ostrel-cli.exe, finds the
# window program, its help and its Start menu entry, and uninstalls silently: nothing of the
# program may be left, the Start menu entry included.
set -euo pipefail
build=$(realpath "$1")
wine_run="$build/wine-run.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
version=$2
(cd "$build" && cpack -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
installer="$out/ostrel-$version-win64.exe"
[ -f "$installer" ] || { echo "no $installer"; ls "$out"; exit 1; }
[ -f "$out/ostrel-$version-win64.zip" ] || { echo "no .zip"; exit 1; }
unzip -l "$out/ostrel-$version-win64.zip" | grep -q "ostrel-$version-win64/bin/ostrel-cli.exe"

target="$out/installed"
windows_target="Z:${target//\//\\}"
"$wine_run" "$installer" /S "/D=$windows_target"
[ -x "$target/bin/ostrel-cli.exe" ] || { echo "not installed: $target/bin/ostrel-cli.exe"; exit 1; }
[ -f "$target/Uninstall.exe" ] || { echo "no uninstaller"; exit 1; }
shown=$("$wine_run" "$target/bin/ostrel-cli.exe" --version)
[ "$shown" = "ostrel-cli $version" ] || { echo "the installed program says: $shown"; exit 1; }
[ -f "$target/bin/ostrel.exe" ] || { echo "not installed: $target/bin/ostrel.exe"; exit 1; }
[ -f "$target/bin/help/index.html" ] || { echo "no help beside the window program"; exit 1; }
start_menu_entries() { find "$build/wineprefix/drive_c" -path '*Start Menu*' -name 'Ostrel.lnk'; }
[ -n "$(start_menu_entries)" ] || { echo "no Start menu entry Ostrel.lnk"; exit 1; }

# _?= runs the uninstaller where it is, so that this waits for it to finish.
"$wine_run" "$target/Uninstall.exe" /S "_?=$windows_target"
rm -f "$target/Uninstall.exe"  # run in place, it cannot remove itself
left=$(find "$target" -mindepth 1 2>/dev/null | head -5)
[ -z "$left" ] || { echo "left after the uninstall: $left"; exit 1; }
[ -z "$(start_menu_entries)" ] || { echo "left after the uninstall: $(start_menu_entries)"; exit 1; }
echo "installed, ran and uninstalled ostrel-$version-win64.exe silently"
