#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs lintian on the game's Debian package: no error and no warning.
#   lint-package.sh BUILD_DIR CPACK
set -euo pipefail

# shellcheck source=packaging/built-package.sh
source "$(dirname "$(readlink -f "$0")")/built-package.sh"
built_package "$1" "$2"

# --no-cfg: the machine's own lintian settings change nothing here.
# Informational notes are shown too, but only errors and warnings fail, and
# the notes that say a program is built or stripped unlike Debian's own.
if ! report=$(lintian --no-cfg --display-level '>=info' --fail-on error,warning "$deb"); then
  echo "$report"
  echo "FAIL: lintian reports an error or a warning for $deb (above)"
  exit 1
fi
echo "$report"
# Lintian says a program has no fortified functions when none of its calls
# needed a check at run time, which is the compiler's finding, not the
# build's: that one is held to the build's own flags instead, every compile
# of an optimised build carrying the checked buffer functions.
unchecked=$(grep -v 'hardening-no-fortify-functions' <<<"$report" || true)
if grep -q 'hardening-no-fortify-functions' <<<"$report"; then
  commands="$1/compile_commands.json"
  if [ ! -f "$commands" ] || grep '"command"' "$commands" | grep -v -q -- '-D_FORTIFY_SOURCE=2'; then
    echo "FAIL: $deb has programs built without -D_FORTIFY_SOURCE=2 (see $commands)"
    exit 1
  fi
fi
if grep -E 'hardening-no-|binary-has-unneeded-section' <<<"$unchecked"; then
  echo "FAIL: the programs in $deb are not hardened or stripped as Debian's are (above)"
  exit 1
fi
echo "lintian: no error and no warning"
