#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plays a game through the accessibility bus on a session bus of the test's
# own, so the game and the test meet on a private AT-SPI bus (started on
# demand by at-spi-bus-launcher) and nothing of the machine's is touched.
# Arguments: see play_through_atspi.py. Exits 77 (skipped) when a tool is missing.
set -euo pipefail
# Skips for a program that is not installed, naming its Debian package and,
# where the setup left that out, why ("package: reason" a line).
skip() {
  local why
  why=$(sed -n "s/^$2: /: /p" "$(dirname "$0")/../../.setup-deps/left-out" 2>/dev/null | head -n1)
  echo "SKIP: $1 is not installed (Debian package $2$why)"
  exit 77
}
command -v dbus-run-session >/dev/null || skip dbus-run-session dbus-daemon
[ -x /usr/libexec/at-spi-bus-launcher ] || skip at-spi-bus-launcher at-spi2-core
# The accessibility bus's socket goes in the runtime folder: one of the
# test's own, so that two of these tests side by side never share a bus.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
# Debian's own Python, which python3-pyatspi is installed for.
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/play_through_atspi.py" "$@"
