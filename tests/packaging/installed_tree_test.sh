#!/usr/bin/env bash
# The installation as cmake --install lays it out: every file in its place, the desktop entry
# and the metadata accepted by their validators, ostrel-cli started from there, and the bash
# completion offering its options and settings.
# Usage: installed_tree_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
cd "$root/usr"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

app=example.halvorne.Ostrel
for file in bin/ostrel bin/ostrel-cli share/ostrel/help/index.html \
  share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
  share/icons/hicolor/scalable/apps/ostrel.svg share/icons/hicolor/256x256/apps/ostrel.png \
  share/man/man1/ostrel.1.gz share/man/man1/ostrel-cli.1.gz share/bash-completion/completions/ostrel-cli \
  share/doc/ostrel/copyright share/doc/ostrel/changelog.gz; do
  [ -f "$file" ] || fail "$file is not installed"
done

desktop-file-validate share/applications/$app.desktop
appstreamcli validate --no-net share/metainfo/$app.metainfo.xml >/dev/null ||
  fail "appstreamcli refuses the metainfo: $(appstreamcli validate --no-net share/metainfo/$app.metainfo.xml)"
grep -q "<release version=\"$version\"" share/metainfo/$app.metainfo.xml ||
  fail "the metainfo does not name version $version"
grep -q "<screenshot" share/metainfo/$app.metainfo.xml || fail "the metainfo has no screenshot"
grep -q "<project_license>MIT</project_license>" share/metainfo/$app.metainfo.xml ||
  fail "the metainfo does not name the MIT licence"
grep -q "^License: Expat" share/doc/ostrel/copyright || fail "the copyright file names no licence"
zcat share/doc/ostrel/changelog.gz | grep -q "^ostrel ($version)" || fail "the changelog lacks $version"

# The PNG header's width and height (big-endian words at bytes 16 and 20).
size=$(od -An -tu1 -j16 -N8 share/icons/hicolor/256x256/apps/ostrel.png | tr -s ' ')
[ "$size" = " 0 0 1 0 0 0 1 0" ] || fail "the 256x256 icon is not 256 x 256: $size"

[ "$(bin/ostrel-cli --version)" = "ostrel-cli $version" ] || fail "ostrel-cli --version"
grep -q "Ostrel $version," share/ostrel/help/index.html || fail "the help does not name version $version"
for page in ostrel ostrel-cli; do
  zcat share/man/man1/$page.1.gz | grep -q "^\.TH .* \"Ostrel $version\"" ||
    fail "$page.1 has no version"
  warnings=$(zcat share/man/man1/$page.1.gz | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page.1: $warnings"
done
# Every setting of the field table has its entry in SETTINGS, and every file is named.
for name in $(bin/ostrel-cli --defaults --show | sed 's/=.*//'); do
  zcat share/man/man1/ostrel-cli.1.gz | grep -q "^\.BR $name \"" || fail "ostrel-cli.1 lacks $name"
done
for file in registry.db DUZEDAVO.DAT Hakot.DAT sukuri.DAT; do
  zcat share/man/man1/ostrel.1.gz | grep -q "$file" || fail "ostrel.1 does not name $file"
done
for section in "EXIT STATUS" SETTINGS EXAMPLES FILES ENVIRONMENT; do
  zcat share/man/man1/ostrel-cli.1.gz | grep -q "^\.SH $section" || fail "ostrel-cli.1 lacks $section"
done

complete_words() {
  PATH="$root/usr/bin:$PATH" bash -c '
    source share/bash-completion/completions/ostrel-cli
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _ostrel_cli 2>/dev/null
    printf "%s\n" "${COMPREPLY[@]}"' completion ostrel-cli "$@"
}
[ "$(complete_words --vers)" = "--version" ] || fail "completion of --vers: $(complete_words --vers)"

[ "$(complete_words --set SUBJ)" = "SUBJECT=" ] || fail "completion of --set SUBJ"
[ "$(complete_words --set subj)" = "SUBJECT=" ] || fail "completion of --set subj (any case)"
config=$(mktemp -d -p "$root")
mkdir "$config/Halvorne"
printf 'default\r\nWork\r\n' >"$config/Halvorne/DUZEDAVO.DAT"
[ "$(XDG_CONFIG_HOME=$config complete_words --preset w)" = "Work" ] || fail "completion of --preset w"
[ "$(XDG_CONFIG_HOME=$config complete_words --preset '' | tr '\n' ' ')" = "default Work " ] ||
  fail "completion of --preset"
[ "$(complete_words --set-bytes sono | wc -l)" = 5 ] || fail "completion of --set-bytes sono"
[ "$(complete_words --pattern folder | tr '\n' ' ')" = "folder folder-to-file " ] ||
  fail "completion of --pattern folder"
echo "installed tree of version $version: complete"
