#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package that building, testing and playing GALOP needs.
# Idempotent: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake g++ ninja-build pkg-config
  # Qt 6: widgets, test
  qt6-base-dev libgl-dev
  # the race history (SQLite through Qt SQL) and the statistics' charts (the
  # charts' build files ask for Qt OpenGL's)
  libqt6sql6-sqlite qt6-charts-dev libqt6opengl6-dev
  # SQLite's own header, for the limit on how long a reading of the history
  # may run (its progress handler, which Qt SQL does not pass on)
  libsqlite3-dev
  # the Japanese translation: Qt Linguist's CMake package and tools, and
  # Qt's own translations for its message boxes and file dialogs
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  # reading the sound files' lengths
  libsndfile1-dev
  # the sound output: one stream kept open for the whole game on the
  # PulseAudio (or PipeWire) server, dropped at once on a stop and opened
  # again when the server comes back; SDL where there is no such server
  libpulse-dev libsdl2-dev
  # ALSA's library, only to keep its own error printing quiet while SDL
  # looks for a device: the game says once, in its own words, what it found
  libasound2-dev
  # the Japanese Gothic face that stands in for the panel's font
  fonts-ipafont-gothic
  # the serif face the art generator renders the place labels and banners with
  fonts-ipafont-mincho
  # the icon container for the art generator
  icoutils
  # a display for screenshots and audio measurement
  xvfb xauth sox
  # checks of the desktop entry and the store metadata; keys sent to the
  # packaged game on a virtual display
  desktop-file-utils appstream xdotool
  # the check of the Debian package against Debian's policy
  lintian
  # the layout check of the C++ files
  clang-format
  # a window manager on the virtual display, and the tools that read what it
  # shows: the windows' titles, frames and places
  openbox x11-utils
  # the README's screenshots, taken of the real program on the virtual
  # display: xwd grabs the screen, ImageMagick's convert makes it a PNG
  x11-apps imagemagick
  # a load on every core for the suite's runs on a busy machine
  stress-ng
  # a real sound server for the sound tests (each test starts its own
  # PulseAudio with a null sink and records it with parec) and for the
  # benchmark's runs that play sound
  pulseaudio pulseaudio-utils
  # the other sound server the sound test plays on, as Debian's, Fedora's and
  # Ubuntu's desktops run it: PipeWire's graph, its session manager on a
  # private session bus, and its PulseAudio server
  pipewire pipewire-bin pipewire-pulse wireplumber dbus-daemon
  # the Wayland test: a headless compositor and Qt's Wayland platform
  weston qt6-wayland
  # a blind player's game in the tests: a session bus of the test's own, the
  # accessibility bus a screen reader listens to, and Python's bindings to it
  dbus-daemon at-spi2-core python3-pyatspi
  # the screen reader whose record of what it would speak the same test reads
  orca
  # the wave header fuzzer: clang, with libFuzzer and the sanitizers' runtimes
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "setup-deps: these Debian packages are missing and this user cannot install them:" >&2
  echo "  ${missing[*]}" >&2
  echo "setup-deps: run as root: apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "setup-deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
