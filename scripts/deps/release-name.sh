#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints each Debian package name given (as arguments, or else one a line on
# the input), one a line, by the name it has in the Debian release this
# runs on: release-names.txt beside this script lists those that differ.
# GALOP_OS_RELEASE is the file that says which release this is
# (/etc/os-release); a release without a number, such as testing, takes the
# newest names.
#   release-name.sh [NAME...]
set -euo pipefail
names=$(dirname "$0")/release-names.txt
release=$( (
  # shellcheck disable=SC1090,SC1091
  . "${GALOP_OS_RELEASE:-/etc/os-release}" 2>/dev/null && echo "${VERSION_ID%%.*}"
) || true)
if [ $# -gt 0 ]; then printf '%s\n' "$@"; else cat; fi |
  awk -v release="$release" '
    FNR == NR {
      sub(/#.*/, "")
      if (NF == 2) name[$1] = (release != "" && release + 0 <= 12) ? $1 : $2
      next
    }
    { print ($0 in name) ? name[$0] : $0 }' "$names" -
