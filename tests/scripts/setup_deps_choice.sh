#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What scripts/setup-deps.sh installs and leaves out, against a stand-in for
# apt and dpkg that answers as a Debian system would: a desktop whose
# PipeWire packages conflict with PulseAudio, a package apt cannot find, a
# package of the game's own that would remove another. The script runs on a
# copy of scripts/, so the reasons it keeps are the test's own.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/root/scripts" "$work/bin"
cp -r "$source_dir/scripts/setup-deps.sh" "$source_dir/scripts/deps" "$work/root/scripts/"

# dpkg-query: installed are the packages of $INSTALLED, and each
# "package=name,..." of $PROVIDES provides the names after the package.
cat >"$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
[ "$1" = -W ] || exit 1
for p in $INSTALLED; do
  provides=""
  for rule in $PROVIDES; do
    [ "${rule%%=*}" = "$p" ] && provides=$(sed 's/,/ (= 1.0), /g; s/$/ (= 1.0)/' <<<"${rule#*=}")
  done
  echo "ii |$p|$provides"
done
echo "rc |removed-but-configured|"
EOF
# apt-get: its simulation removes, for each "package=removed,..." of
# $REMOVES, what follows the package; a package of $UNKNOWN it cannot
# find. Whatever it is asked for for real goes to $APT_LOG.
cat >"$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
[ "$1" = update ] && exit 0
if [[ " $* " != *" -s "* ]]; then
  echo "$*" >>"$APT_LOG"
  # Each package of "package=unit,..." in $UNITS enables its units for
  # every login, as Debian's sound servers do.
  for rule in $UNITS; do
    [[ " $* " == *" ${rule%%=*} "* ]] || continue
    units=${rule#*=}
    for unit in ${units//,/ }; do
      ln -s "/usr/lib/systemd/user/$unit" "$GALOP_USER_UNITS_DIR/default.target.wants/$unit"
    done
  done
  exit 0
fi
for p in "$@"; do
  [[ $p == -* || $p == install ]] && continue
  if [[ " $UNKNOWN " == *" $p "* ]]; then echo "E: Unable to locate package $p"; exit 100; fi
  echo "Inst $p (1.0 Debian:12 [all])"
  for rule in $REMOVES; do
    [ "${rule%%=*}" = "$p" ] || continue
    removed=${rule#*=}
    for r in ${removed//,/ }; do echo "Remv $r [1.0]"; done
  done
done
EOF
# sudo, should the test run as another user than root, and what turns user
# units off (which only says what it was asked): never the real ones.
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
exec "$@"
EOF
cat >"$work/bin/systemctl" <<'EOF'
#!/bin/sh
echo "$0 $*" >>"$APT_LOG"
EOF
cp "$work/bin/systemctl" "$work/bin/deb-systemd-helper"
chmod +x "$work/bin/"*

game=$(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$source_dir/scripts/deps/game.txt" | tr '\n' ' ')
failures=0
# name | the reasons kept before, "|"-separated lines | arguments | installed |
# apt's removals | packages apt cannot find | exit status | to be installed
# (a word each, "!word" for one that must not be; units turned off are among
# them) | the reasons kept after | units packages enable, "package=unit,..." |
# names installed packages provide, "package=name,..." | the Debian release
check() {
  local name=$1 before=$2 args=$3 installed=$4 removes=$5 unknown=$6 status=$7 expect=$8
  local reasons=$9 units=${10:-} provides=${11:-} release=${12-12}
  echo "VERSION_ID=\"$release\"" >"$work/os-release"
  mkdir -p "$work/root/.setup-deps"
  rm -f "$work/root/.setup-deps/left-out"
  if [ -n "$before" ]; then tr '|' '\n' <<<"$before" >"$work/root/.setup-deps/left-out"; fi
  rm -rf "$work/units"
  mkdir -p "$work/units/default.target.wants"
  # A unit the desktop had enabled before.
  ln -s /usr/lib/systemd/user/desktop.socket "$work/units/default.target.wants/desktop.socket"
  : >"$work/apt.log"
  local out rc=0
  out=$(PATH="$work/bin:$PATH" INSTALLED="$installed" REMOVES="$removes" UNKNOWN="$unknown" \
    UNITS="$units" PROVIDES="$provides" GALOP_OS_RELEASE="$work/os-release" GALOP_USER_UNITS_DIR="$work/units" APT_LOG="$work/apt.log" bash "$work/root/scripts/setup-deps.sh" ${args:+"$args"} 2>&1) || rc=$?
  local asked
  asked=" $(tr '\n' ' ' <"$work/apt.log") "
  local problems=()
  [ "$rc" = "$status" ] || problems+=("exit status $rc, not $status")
  for word in $expect; do
    if [[ $word == !* ]]; then
      [[ $asked != *" ${word#!} "* ]] || problems+=("asks for ${word#!}")
    else
      [[ $asked == *" $word "* ]] || problems+=("does not ask for $word")
    fi
  done
  local kept=""
  [ -f "$work/root/.setup-deps/left-out" ] && kept=$(sort "$work/root/.setup-deps/left-out" | paste -sd'|')
  [ "$kept" = "$reasons" ] || problems+=("keeps the reasons '$kept', not '$reasons'")
  if [ ${#problems[@]} -gt 0 ]; then
    failures=$((failures + 1))
    echo "FAIL: $name: $(printf '%s; ' "${problems[@]}")"
    while IFS= read -r line; do echo "  | $line"; done <<<"$out"
  else
    echo "ok: $name"
  fi
}

pipewire="pulseaudio=pipewire-audio,pipewire-alsa"
left_out="pulseaudio: installing pulseaudio would remove pipewire-audio, pipewire-alsa"
check "the game alone, on a fresh system" "" "" "" "" "" 0 \
  "--no-remove cmake libpulse-dev fonts-ipafont-gothic !clang !pulseaudio !orca !weston" ""
check "the tests on a PipeWire desktop: PulseAudio left out, the rest installed" "" "--tests" "" \
  "$pipewire" "" 0 "--no-remove cmake pulseaudio-utils pipewire-pulse clang orca !pulseaudio" \
  "$left_out"
check "the game again: the tests' reasons stay" "$left_out" "" "$game" "" "" 0 "!cmake" "$left_out"
check "the tests where PulseAudio can go in: its reason goes, its units are turned off" \
  "$left_out" "--tests" "" "" "" 0 \
  "pulseaudio pipewire-pulse disable pulseaudio.socket pipewire-pulse.socket !desktop.socket" "" \
  "pulseaudio=pulseaudio.socket,pulseaudio.service pipewire-pulse=pipewire-pulse.socket"
check "a package apt cannot find" "" "--tests" "" "" "orca" 0 "clang !orca" \
  "orca: apt cannot install orca (E: Unable to locate package orca)"
check "a game package that would remove another: nothing installed" "" "" "" \
  "libsdl2-dev=libsdl1.2debian" "" 1 "!cmake !libsdl2-dev" \
  "libsdl2-dev: installing libsdl2-dev would remove libsdl1.2debian"
check "nothing missing: apt is not asked, an old reason goes" "libsdl2-dev: x" "" "$game" \
  "libsdl2-dev=x" "" 0 "!install" ""
# A name only provided: Debian 13 has no package libqt6opengl6-dev, but
# qt6-base-dev provides it; a second run must not ask for it again.
game_but_gl=" $game "
game_but_gl=${game_but_gl/ libqt6opengl6-dev / }
check "a name an installed package provides is there: nothing to install" "" "" \
  "$game_but_gl" "" "" 0 "!install" "" "" "qt6-base-dev=libqt6opengl6-dev" 13
check "a name provided by a package that is not installed is missing" "" "" \
  "$game_but_gl" "" "" 0 "libqt6opengl6-dev" "" "" "removed-but-configured=libqt6opengl6-dev"
# A package renamed between releases goes by the name of the release it
# installs on.
check "Debian 12: the tests' packages by their Debian 12 names" "" "--tests" "$game" "" "" 0 \
  "libclang-rt-14-dev !libclang-rt-19-dev" "" "" "" 12
check "Debian 13: the tests' packages by their Debian 13 names" "" "--tests" "$game" "" "" 0 \
  "libclang-rt-19-dev !libclang-rt-14-dev" "" "" "" 13
check "a release without a number (testing) takes the newest names" "" "--tests" "$game" "" "" \
  0 "libclang-rt-19-dev !libclang-rt-14-dev" "" "" "" ""
[ "$failures" -eq 0 ]
