#!/usr/bin/env bash
# Installs the Debian packages Kavra needs to build, test and run.
# Quiet and quick when everything is already installed. Further package names
# given as arguments are installed too (CI adds the fuzzing compiler).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins libqt6svg6 libgl-dev qt6-translations-l10n
  libzip-dev zlib1g-dev
  # HTTP for the online sources.
  libcurl4-openssl-dev
  # The online sources' JSON answers are read with RapidJSON.
  rapidjson-dev
  # Online accounts go to the system keyring.
  qtkeychain-qt6-dev
  # The couch mode: Qt Quick with the QML modules its look imports, SDL for gamepads.
  qt6-declarative-dev qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  # The game screen's videos: Qt Multimedia's QML types.
  qml6-module-qtmultimedia
  libsdl2-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth
  zip unzip rhash libxml2-utils
  dbus desktop-file-utils appstream gstreamer1.0-plugins-good
  dpkg-dev file man-db lintian fonts-dejavu-core fonts-dejavu-extra
  # The emulators the ready-made definitions are tested against (with three
  # libretro cores), and a window finder.
  fceux stella mednafen mgba-sdl dosbox mame nestopia hatari fuse-emulator-sdl openmsx scummvm
  dolphin-emu desmume fs-uae retroarch libretro-nestopia libretro-gambatte libretro-mgba xdotool
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
