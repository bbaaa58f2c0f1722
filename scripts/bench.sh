#!/usr/bin/env bash
# Builds the game (default preset, in build/) and runs galop-bench, which
# prints one table of the game's speed and memory, every figure against a
# floor measured in the same run. BUILD_DIR=... runs an existing build
# instead. Everything runs on Qt's offscreen platform: the figures are the
# game's own work, not a display server's.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-}
if [[ -z "$build" ]]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target galop galop-bench galop-bench-bare
  build=build
fi
export QT_QPA_PLATFORM=offscreen
exec "$build/bench/galop-bench"
