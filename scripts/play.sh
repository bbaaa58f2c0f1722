#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and running GALOP needs (scripts/deps/game.txt),
# builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target galop
# The sounds are copied beside the program; it finds them from any folder.
exec ./build/app/galop "$@"
