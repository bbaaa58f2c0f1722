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
if grep -E 'hardening-no-|binary-has-unneeded-section' <<<"$report"; then
  echo "FAIL: the programs in $deb are not hardened or stripped as Debian's are (above)"
  exit 1
fi
echo "lintian: no error and no warning"
