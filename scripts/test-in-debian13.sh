#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds GALOP and runs the default build's tests in a Debian 13 root, as on
# a fresh Debian 13 with PipeWire's sound: the root is made by mmdebstrap
# from Debian's archive and holds nothing but what Debian installs and what
# scripts/setup-deps.sh adds to it. Run as root, on a Debian machine:
#   scripts/test-in-debian13.sh
#
# Kept between runs, under GALOP_DEBIAN13_CACHE (/var/cache/galop-debian13),
# to make a second run quick; none of it is needed, and a run without it
# makes it again:
#   root/    the Debian 13 root, once its making has finished
#   ccache/  the compiler cache of the builds in the root
# The sources are copied afresh into the root on every run; the mounts the
# root needs (/proc, /sys, /dev, /dev/shm, /tmp) go again on exit, whatever
# way it ends.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
cache=${GALOP_DEBIAN13_CACHE:-/var/cache/galop-debian13}
root=$cache/root
suite=trixie
mirror=http://deb.debian.org/debian
# What a fresh Debian 13 has: the packages of priority important, and
# PipeWire's sound server as its desktop runs it.
mmdebstrap_args=(--variant=important '--include=pipewire-audio,ca-certificates')
# Where the sources are built inside the root.
work=/srv/galop

if [ "$(id -u)" -ne 0 ]; then
  echo "test-in-debian13: run as root (it makes a root with mmdebstrap and chroots into it)" >&2
  exit 1
fi

# The root's mounts are made in a mount namespace of the script's own: none
# of them reaches the machine's, and all go with the script's end even where
# the cleanup below cannot run.
if [ -z "${GALOP_DEBIAN13_OWN_MOUNTS:-}" ]; then
  GALOP_DEBIAN13_OWN_MOUNTS=1 exec unshare --mount --propagation private -- bash "$0" "$@"
fi

leg_start=$SECONDS
phase_start=$SECONDS
phase() {
  echo "== debian13: $1 in $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

# The root, made once. It is made beside its place and moved there only
# when mmdebstrap has finished, so that a cut-off making is never used; a
# root made with other arguments is made again.
made_with="$suite $mirror ${mmdebstrap_args[*]}"
if [ ! -f "$root/.made-with" ] || [ "$(cat "$root/.made-with")" != "$made_with" ]; then
  command -v mmdebstrap >/dev/null || apt-get install -y -qq --no-install-recommends mmdebstrap
  mkdir -p "$cache"
  rm -rf --one-file-system "$cache/root.new" "$root"
  mmdebstrap --quiet "${mmdebstrap_args[@]}" "$suite" "$cache/root.new" "$mirror"
  echo "$made_with" >"$cache/root.new/.made-with"
  mv "$cache/root.new" "$root"
  phase "root made"
fi

mounted=()
cleanup() {
  local status=$?
  # Whatever the tests left running in the root (a sound server, a display)
  # would keep its mounts busy.
  local proc
  for proc in /proc/[0-9]*; do
    if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
      kill -9 "${proc#/proc/}" 2>/dev/null || true
    fi
  done
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
  done
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
mount_in_root() {
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs sysfs -o ro
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs tmpfs -o mode=1777
mount_in_root /tmp -t tmpfs tmpfs -o mode=1777
mkdir -p "$cache/ccache"
mount_in_root /var/cache/ccache --bind "$cache/ccache"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The sources as they are here (committed or not; not what git ignores,
# such as the build folders).
rm -rf --one-file-system "${root:?}$work"
mkdir -p "$root$work"
if git -C "$src" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$src" ls-files -z --cached --others --exclude-standard |
    (cd "$src" && tar --null -T - -cf - 2>/dev/null) | tar -xf - -C "$root$work"
else
  tar -C "$src" --exclude='./build*' --exclude=./.setup-deps -cf - . | tar -xf - -C "$root$work"
fi
phase "sources copied"

in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 CCACHE_DIR=/var/cache/ccache CCACHE_BASEDIR=$work CI="${CI:-}" \
    bash -c "cd $work && $1"
}

# What the README's test command installs there, and a compiler cache, only
# to make the next run quicker.
in_root "bash scripts/setup-deps.sh --tests"
in_root "command -v ccache >/dev/null ||
  apt-get install -y -qq --no-install-recommends ccache >/dev/null ||
  echo 'debian13: no compiler cache; building without it' >&2"
phase "packages set up"

in_root "source scripts/test-env.sh && build_preset default" 2>&1
phase "built"

in_root "source scripts/test-env.sh && ctest --preset default -j \$test_jobs"
phase "tested"

echo "== debian13: passed in $((SECONDS - leg_start)) s"
