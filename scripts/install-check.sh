#!/usr/bin/env bash
# Installs a build into a temporary staging folder (DESTDIR) and checks the
# installation as a new user meets it: every program and the shared data in
# place, valid menu entries and software-centre description, --help and
# --version without a display, kavra-cli and Kavra starting on an empty
# application folder, and clear errors for a folder that cannot be used.
#   scripts/install-check.sh BUILD_FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/stage"
prefix=/usr
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check() { local what="$1"; shift; if ! "$@"; then fail "$what"; fi; }

DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$stage$prefix"
for program in kavra kavra-cli sorvane ostrel; do
  check "$program is installed" test -x "$root/bin/$program"
done
for file in share/kavra/Languages/English/Messages.lrc share/kavra/Languages/English/Kavra.html \
            "share/kavra/Emulator Icons/Emulators.ico" "share/kavra/Resources/Kavra Logo Ver 2.jpg" \
            share/kavra/emulators/retroarch.emulator \
            share/applications/org.kavra.Kavra.desktop share/applications/org.kavra.KavraTv.desktop \
            share/applications/org.kavra.Sorvane.desktop share/kavra/tv/Shell.qml \
            share/icons/hicolor/scalable/apps/org.kavra.Kavra.svg share/icons/hicolor/scalable/apps/org.kavra.Sorvane.svg \
            share/metainfo/org.kavra.Kavra.metainfo.xml; do
  check "$file is installed" test -f "$root/$file"
done
check "the widget libraries are installed" bash -c "ls '$root'/lib/*/kavra/libvelmar.so* >/dev/null 2>&1 || ls '$root'/lib/kavra/libvelmar.so* >/dev/null"
# What Kavra loads when first used, where it looks: beside the widget libraries.
for library in libkavra_tv_module.so libkavra_online_transport.so libpictavo_player.so; do
  check "$library is installed" bash -c "ls '$root'/lib/*/kavra/$library >/dev/null 2>&1 || ls '$root'/lib/kavra/$library >/dev/null"
done
for entry in "$root"/share/applications/org.kavra.*.desktop; do
  check "$(basename "$entry") is valid" desktop-file-validate "$entry"
done
# The loader takes an empty RUNPATH entry for the current folder: no program
# or library has one, installed or in the build folder.
empty_runpath_entry() {
  local runpath
  runpath="$(readelf -d "$1" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]$/\1/p')"
  [ -n "$runpath" ] && [[ ":$runpath:" == *::* ]]
}
for file in "$root"/bin/* "$root"/lib/kavra/lib*.so* "$root"/lib/*/kavra/lib*.so* \
            "$build"/kavra/kavra "$build"/kavra/ostrel "$build"/kavra/cli/kavra-cli "$build"/sorvane/sorvane; do
  [ -f "$file" ] || continue
  if empty_runpath_entry "$file"; then
    fail "$file has an empty RUNPATH entry"
  fi
done
check "the metainfo is valid" appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.kavra.Kavra.metainfo.xml" >/dev/null
# Every screenshot the metainfo names by URL is in the package, under the same name.
for shot in $(sed -n 's#.*<image[^>]*>https://kavra.example.org/screenshots/\(.*\)</image>.*#\1#p' "$root/share/metainfo/org.kavra.Kavra.metainfo.xml"); do
  check "screenshot $shot is installed" test -s "$root/share/kavra/screenshots/$shot"
done
check "the metainfo names screenshots" grep -q "<screenshot " "$root/share/metainfo/org.kavra.Kavra.metainfo.xml"
# The help: every page in English and German, where Kavra looks for them.
for language in English Deutsch; do
  pages="$(ls "$root/share/kavra/Languages/$language/"*.html 2>/dev/null | wc -l)"
  [ "$pages" -ge 25 ] || fail "the $language help has $pages pages"
done
check "the copyright is installed" test -s "$root/share/doc/kavra/copyright"
check "the changelog is installed" bash -c "zcat '$root/share/doc/kavra/changelog.gz' | head -1 | grep -q '^kavra ('"
# Manual pages: one per program, found by man in the installed tree and shown without a warning.
for program in kavra kavra-cli sorvane ostrel; do
  page="$root/share/man/man1/$program.1.gz"
  check "the manual page of $program is installed" test -s "$page"
  found="$(MANPATH="$root/share/man" man -w "$program" 2>/dev/null)" || fail "man finds no page for $program"
  [ "$found" = "$page" ] || fail "man $program shows $found, not $page"
  warnings="$(zcat "$page" | groff -man -Tutf8 -ww -z 2>&1)"
  [ -z "$warnings" ] || fail "the manual page of $program: $warnings"
  shown="$(MANPATH="$root/share/man" MANWIDTH=80 man "$program" 2>/dev/null)"
  [[ "$shown" == *"--app-folder"* ]] || fail "man $program does not show its options"
done
shown="$(MANPATH="$root/share/man" MANWIDTH=200 man kavra-cli 2>/dev/null)"
for command in $("$root/bin/kavra-cli" --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
  [[ "$shown" == *"$command"* ]] || fail "man kavra-cli does not describe $command"
done
# Bash completion of kavra-cli, from the same command table.
completion="$root/share/bash-completion/completions/kavra-cli"
check "the bash completion is installed" test -s "$completion"
offered="$(bash -c "source '$completion'; COMP_WORDS=(kavra-cli media-s); COMP_CWORD=1; _kavra_cli; echo \"\${COMPREPLY[*]}\"")"
[ "$offered" = "media-search" ] || fail "the completion offers '$offered' for media-s"

# A new user: a fresh home, and no display for what needs none.
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# Its own runtime folder, where the one-instance lock lives: a Kavra already
# running for this account must not refuse the check's first start.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
for program in kavra sorvane ostrel; do
  out="$("$root/bin/$program" --help)" || fail "$program --help"
  [[ "$out" == Usage:* ]] || fail "$program --help prints its usage"
  out="$("$root/bin/$program" --version)" || fail "$program --version"
  [[ "$out" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version prints '$out'"
done
touch "$work/a-file"
for bad in "$work/a-file" "$work/no/such/folder"; do
  for command in "kavra --app-folder $bad" "kavra-cli --app-folder $bad emulators"; do
    read -r program rest <<<"$command"
    set +e
    if [ "$program" = kavra ]; then
      err="$("$root/bin/kavra" --app-folder "$bad" 2>&1 >/dev/null)"
    else
      err="$("$root/bin/kavra-cli" --app-folder "$bad" emulators 2>&1 >/dev/null)"
    fi
    status=$?
    set -e
    [ "$status" -ne 0 ] || fail "$command ends with an error"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "$command: one line, not: $err"
    [[ "$err" == *"$bad"* ]] || fail "$command names the folder: $err"
  done
done
[ -e "$work/no" ] && fail "a missing parent folder was created"

# kavra-cli on an empty folder: a fresh catalogue, then an emulator and its games.
cli="$root/bin/kavra-cli"
app="$work/empty app"
mkdir -p "$app"
check "kavra-cli emulators on an empty folder" "$cli" --app-folder "$app" emulators >/dev/null
check "the folder got a catalogue" test -f "$app/Emulators.KAV" -a -f "$app/Games.KAV" -a -f "$app/GROUPS.KAV" -a -f "$app/TSR.KAV" -a -f "$app/Kavra.INI"
maker="$work/maker"
mkdir -p "$maker" "$work/emu" "$work/roms"
printf '#!/bin/sh\nexit 0\n' >"$work/emu/emu"
chmod +x "$work/emu/emu"
: >"$work/roms/Alpha.bin"
: >"$work/roms/Beta.bin"
"$cli" --app-folder "$maker" --yes add-emulator Fake --exe "$work/emu/emu" --single-image >/dev/null || fail "add-emulator"
"$cli" --app-folder "$maker" export-emulator Fake "$work/fake.kem" >/dev/null || fail "export-emulator"
check "import-emulator" "$cli" --app-folder "$app" --yes import-emulator "$work/fake.kem" >/dev/null
check "scan" "$cli" --app-folder "$app" --yes scan Fake "$work/roms" --extensions bin >/dev/null
games="$("$cli" --app-folder "$app" games)" || fail "games"
[[ "$games" == *Alpha* && "$games" == *Beta* ]] || fail "games lists the scanned games: $games"

# Without --app-folder both programs work in the user's own data folder.
check "kavra-cli in the user's data folder" "$cli" emulators >/dev/null
check "the user's data folder got the catalogue" test -f "$HOME/.local/share/Kavra/Emulators.KAV"

# Kavra's first start on an empty folder, to its main window.
fresh="$work/fresh app"
mkdir -p "$fresh"
set +e
out="$(QT_QPA_PLATFORM=offscreen KAVRA_SCREENSHOT="$work/first.png" timeout 60 "$root/bin/kavra" --app-folder "$fresh" 2>&1)"
status=$?
set -e
[ "$status" -eq 0 ] || fail "kavra's first start ended with $status: $out"
check "kavra's first start reached its main window" test -s "$work/first.png"
# Nothing is asked before the main window shows: its empty games list says how to begin.
[[ "$out" != *"message: "* ]] || fail "the first start asked before its window showed: $out"
check "kavra seeded the folder" test -f "$fresh/Emulators.KAV"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "installation checks passed"
