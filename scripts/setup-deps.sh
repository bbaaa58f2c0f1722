#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building and running GALOP need
# (scripts/deps/game.txt) and, with --tests, those the tests need too
# (scripts/deps/tests.txt). Idempotent: packages already present are left
# alone.
#
# It never removes or replaces an installed package: apt is asked first what
# it would do (its simulation), and a package whose installation would remove
# another is left out, said in one line, and written with its reason to
# .setup-deps/left-out, where the tests that need it read why they skip.
# A game package left out stops the setup, since the game cannot be built
# without it.
#
# A package it installs that enables user units for every login (a sound
# server's socket, say) has them disabled again: the desktop's own sound
# server stays the one that answers.
#   scripts/setup-deps.sh [--simulate] [--tests]
# --simulate only says what it would install and leave out.
# GALOP_USER_UNITS_DIR is where the user units enabled for every login are
# (/etc/systemd/user; a folder of its own for the setup's test), and
# GALOP_OS_RELEASE the file that says which Debian release this is
# (/etc/os-release), for the packages named differently in each.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
user_units_dir=${GALOP_USER_UNITS_DIR:-/etc/systemd/user}

lists=(game)
simulate=false
for arg in "$@"; do
  case "$arg" in
    --tests) lists+=(tests) ;;
    --simulate) simulate=true ;;
    *)
      echo "usage: $0 [--simulate] [--tests]" >&2
      exit 2
      ;;
  esac
done

# The packages of a list: its lines, less comments and blank lines, each by
# the name it has in this release.
packages_of() {
  sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$root/scripts/deps/$1.txt" |
    bash "$root/scripts/deps/release-name.sh"
}

# The names that are there: each installed package's own, and those it
# provides (qt6-base-dev provides libqt6opengl6-dev on Debian 13, which has
# no package of that name).
declare -A present=()
while IFS='|' read -r status name provides; do
  [[ $status == [ih]i* ]] || continue
  present[$name]=1
  IFS=',' read -r -a provided <<<"$provides"
  for p in "${provided[@]}"; do
    p=${p%%(*}
    p=${p//[[:space:]]/}
    [ -z "$p" ] || present[$p]=1
  done
done < <(dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null || true)
installed() {
  [ -n "${present[$1]:-}" ]
}

# What apt would remove to install the given packages, one a line; fails
# with apt's error when it cannot install them at all.
would_remove() {
  local out
  if ! out=$(LC_ALL=C apt-get install -s -qq --no-install-recommends "$@" 2>&1); then
    printf '%s\n' "$out" | grep -m1 '^E:' >&2 || printf '%s\n' "$out" >&2
    return 1
  fi
  printf '%s\n' "$out" | sed -n 's/^\(Remv\|Purg\) \([^ ]*\).*/\2/p'
}

# The reasons kept for the tests: one line per package left out,
# "package: reason".
left_out_file="$root/.setup-deps/left-out"
declare -A reason=()

missing=()
declare -A game_package=()
for list in "${lists[@]}"; do
  while read -r p; do
    [ "$list" = game ] && game_package[$p]=1
    installed "$p" || missing+=("$p")
  done < <(packages_of "$list")
done

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
elif [ ${#missing[@]} -gt 0 ] && ! $simulate; then
  echo "setup-deps: these Debian packages are missing and this user cannot install them:" >&2
  echo "  ${missing[*]}" >&2
  echo "setup-deps: run as root: apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

# Adds the given packages to those chosen, where apt installs them all
# without removing anything; otherwise it tries each half in turn, down to
# the one package that is left out with what it would remove. A package is
# so left out for what it would remove itself, or together with those chosen
# before it.
chosen=()
choose() {
  local removed
  if removed=$(would_remove "${chosen[@]}" "$@" 2>/dev/null) && [ -z "$removed" ]; then
    chosen+=("$@")
  elif [ $# -gt 1 ]; then
    local half=$(($# / 2))
    choose "${@:1:half}"
    choose "${@:half+1}"
  elif [ -n "$removed" ]; then
    reason[$1]="installing $1 would remove $(printf '%s\n' "$removed" | paste -sd, - | sed 's/,/, /g')"
  else
    reason[$1]="apt cannot install $1 ($(would_remove "$1" 2>&1 >/dev/null | head -n1 || true))"
  fi
}
if [ ${#missing[@]} -gt 0 ]; then
  $simulate || "${SUDO[@]}" apt-get update -qq
  choose "${missing[@]}"
fi

# The reasons, kept for the tests: those of packages outside these lists
# stay as an earlier run wrote them.
if ! $simulate; then
  mkdir -p "$(dirname "$left_out_file")"
  {
    if [ -f "$left_out_file" ]; then
      for list in "${lists[@]}"; do packages_of "$list"; done |
        sed 's/.*/^&:/' | grep -v -f - "$left_out_file" || true
    fi
    for p in "${!reason[@]}"; do echo "$p: ${reason[$p]}"; done
  } >"$left_out_file.new"
  mv "$left_out_file.new" "$left_out_file"
fi

stop=false
for p in "${!reason[@]}"; do
  echo "setup-deps: leaving out $p: ${reason[$p]}" >&2
  if [ -n "${game_package[$p]:-}" ]; then stop=true; fi
done
if $stop; then
  echo "setup-deps: the game cannot be built without the packages left out above" >&2
  exit 1
fi

if [ ${#chosen[@]} -eq 0 ]; then
  exit 0
fi
if $simulate; then
  echo "setup-deps: would install ${chosen[*]}" >&2
  exit 0
fi

# The user units enabled for every login, before and after: those the
# installation adds are its own, and are disabled again. (Debian's
# maintainer scripts then leave them off on upgrades, as a unit the admin
# disabled.)
user_unit_links() {
  find "$user_units_dir" -type l -printf '%p -> %l\n' 2>/dev/null | sort
}
links_before=$(user_unit_links)

echo "setup-deps: installing ${chosen[*]}" >&2
# --no-remove: should apt still want to remove anything, it stops instead.
# The packages it downloads are not kept once installed: the cache holds
# only what it held before.
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends --no-remove \
  -o APT::Keep-Downloaded-Packages=false "${chosen[@]}"

new_links=$(comm -13 <(printf '%s\n' "$links_before") <(user_unit_links) | grep -v ' -> /dev/null$' || true)
if [ -n "$new_links" ]; then
  units=$(sed 's/.* -> //; s|.*/||' <<<"$new_links" | sort -u | paste -sd' ' -)
  echo "setup-deps: not starting for the desktop's logins: $units" >&2
  if command -v systemctl >/dev/null 2>&1; then
    # shellcheck disable=SC2086
    "${SUDO[@]}" systemctl --global disable --quiet $units
  else
    # Without systemd, the links the installation made are all there is.
    while read -r link _; do "${SUDO[@]}" rm -f "$link"; done <<<"$new_links"
  fi
fi
