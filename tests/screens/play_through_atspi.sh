#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays a game through the accessibility bus on a session bus of the test's
# own, so the game and the test meet on a private AT-SPI bus (started on
# demand by at-spi-bus-launcher) and nothing of the machine's is touched.
# Arguments: see play_through_atspi.py. Exits 77 (skipped) when a tool is missing.
set -euo pipefail
if ! command -v dbus-run-session >/dev/null; then
  echo "SKIP: dbus-run-session is needed (dbus-daemon)"
  exit 77
fi
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  echo "SKIP: at-spi-bus-launcher is needed (at-spi2-core)"
  exit 77
fi
# The accessibility bus's socket goes in the runtime folder: one of the
# test's own, so that two of these tests side by side never share a bus.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Debian's own Python, which python3-pyatspi is installed for.
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/play_through_atspi.py" "$@"
