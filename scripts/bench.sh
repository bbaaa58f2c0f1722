#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the driven game (default preset, in build/) and runs galop-bench,
# which prints one table of the game's speed and memory, every figure against
# a floor measured in the same run. BUILD_DIR=... runs an existing build
# instead. Everything runs on Qt's offscreen platform: the figures are the
# game's own work, not a display server's.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-}
if [[ -z "$build" ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target galop-driven galop-bench galop-bench-bare galop-bench-bare-sound
  build=build
fi
export QT_QPA_PLATFORM=offscreen

# The game and the floor that plays its sounds need a sound server to play
# them to: without one, a private PulseAudio server with a null sink for the
# run, gone with it.
if command -v pulseaudio >/dev/null && ! pactl info >/dev/null 2>&1; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  pulseaudio -n --daemonize=no --exit-idle-time=-1 -L module-null-sink \
    -L module-native-protocol-unix >/dev/null 2>&1 &
  server=$!
  trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
fi
"$build/bench/galop-bench" "$@"
