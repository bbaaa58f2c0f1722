#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the game's Debian package: its control data; its file list, with the
# programs stripped in /usr/games, their manual pages, the changelog, the
# README and the pages and pictures it links to, and the
# logging categories; and that the program in it starts from an unpacked
# copy, from any working directory, and finds its sounds; and that it holds
# nothing of the driver the tests play it with.
#   test-package.sh BUILD_DIR CPACK APP_ID "ICON_SIZES"
set -euo pipefail

build=$1
cpack=$2
app_id=$3
read -r -a icon_sizes <<<"${4//;/ }"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

source_dir=$(dirname "$(readlink -f "$0")")/..

# The package that `cpack` made, made here when it is missing or stale.
# shellcheck source=packaging/built-package.sh
source "$(dirname "$(readlink -f "$0")")/built-package.sh"
built_package "$build" "$cpack"

# Control data.
info=$(dpkg-deb -I "$deb")
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = galop ] || fail "package name: $(field Package)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
# Debian's tools show the description in 80 columns.
long_line=$(field Description | awk 'length > 80' | head -n1)
[ -z "$long_line" ] || fail "description line over 80 characters: $long_line"
depends=$(field Depends)
# By their names in this Debian release (Debian 13 renamed Qt Core's).
for needed in $(bash "$source_dir/scripts/deps/release-name.sh" libqt6core6 libqt6gui6 \
  libqt6widgets6 libsdl2-2.0-0 qt6-qpa-plugins libsndfile1 libpulse0 fonts-ipafont-gothic); do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# Each is a package of this release, installed here as the game was built
# against it; not a name that another package only provides.
for name in $(sed -e 's/([^)]*)//g' -e 's/,/ /g' <<<"$depends"); do
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" ||
    fail "Depends names $name, no package installed here: $depends"
done
echo "$info" | grep -q "Architecture: $(dpkg --print-architecture)" || fail "architecture"

# File list.
files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
expect=(
  ./usr/games/galop
  ./usr/games/galop-sim
  ./usr/share/man/man6/galop.6.gz
  ./usr/share/man/man6/galop-sim.6.gz
  ./usr/share/doc/galop/changelog.gz
  ./usr/share/qlogging-categories6/galop.categories
  ./usr/share/galop/trumpet.wav
  ./usr/share/galop/hizume.wav
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  ./usr/share/galop/screenshots/betting-panel.png
  ./usr/share/galop/screenshots/race.png
  ./usr/share/doc/galop/copyright
  # the README the About window names, and what it links to
  ./usr/share/doc/galop/README.md
)
while read -r page; do
  expect+=("./usr/share/doc/galop/$page")
done < <(grep -o '](docs/[^)#]*' "$source_dir/README.md" | cut -c3- | sort -u)
for size in "${icon_sizes[@]}"; do
  expect+=("./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for f in "${expect[@]}"; do
  grep -qxF "$f" <<<"$files" || fail "package lacks $f"
done
for size in 16 32 48 64 128 256; do
  [[ " ${icon_sizes[*]} " == *" $size "* ]] || fail "no ${size}x$size icon"
done
# The programs are games, and nothing else goes among the system's programs.
if grep -q '^\./usr/bin/.' <<<"$files"; then fail "programs in /usr/bin: $(grep '^\./usr/bin/.' <<<"$files")"; fi
# Nothing lands outside /usr (a stray absolute install path would).
if grep -v '^\./usr/\|^\./$\|^\./usr$' <<<"$files" | grep -q .; then
  fail "files outside /usr: $(grep -v '^\./usr' <<<"$files")"
fi

# Unpack into a throwaway root and start the program as the menu would, from
# the root directory, where no sound files lie.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
exec_line=$(grep '^Exec=' "$root/usr/share/applications/$app_id.desktop")
# The unpacked /usr/share stands for the system's data folder, where the game
# looks for its sounds once installed.
export XDG_DATA_DIRS=$root/usr/share
export XDG_DATA_HOME=$root/home-data
[ "$exec_line" = "Exec=/usr/games/galop" ] || fail "desktop entry runs: $exec_line"

# The programs are stripped: no symbol table, no debugging sections.
for program in galop galop-sim; do
  sections=$(readelf -S -W "$root/usr/games/$program")
  if grep -qE ' \.(symtab|debug_[a-z]+) ' <<<"$sections"; then
    fail "/usr/games/$program is not stripped"
  fi
done

# The installed game is the game alone: nothing of the driver the tests
# play it with (tests/driver/), neither its code nor its variables nor its
# milestone lines.
driver='Autoplay|HeardSound|DrivenWaits|GALOP_AUTOPLAY|galop-driven|windows gone at|ratings: '
found=$(nm -D "$root/usr/games/galop" | grep -E "$driver" || true)
[ -z "$found" ] || fail "/usr/games/galop exports the tests' driver: $found"
found=$(strings -a "$root/usr/games/galop" | grep -E "$driver" || true)
[ -z "$found" ] || fail "/usr/games/galop holds the tests' driver: $found"

# The manual pages are the ones in the source, and say what they document.
for page in galop.6 galop-sim.6; do
  cmp -s <(zcat "$root/usr/share/man/man6/$page.gz") "$source_dir/packaging/man/$page" ||
    fail "the package's $page is not packaging/man/$page"
  if command -v man >/dev/null; then
    text=$(MANWIDTH=80 man -l "$root/usr/share/man/man6/$page.gz" 2>&1) || fail "man cannot show $page: $text"
    grep -q -- '--help' <<<"$text" || fail "$page shows no options: $text"
  fi
done
# The changelog's latest entry is the package's version.
version=$(field Version)
changelog_top=$(zcat "$root/usr/share/doc/galop/changelog.gz" | head -n1)
[[ "$changelog_top" == "galop ($version) "* ]] ||
  fail "packaging/changelog's latest entry is not for version $version: $changelog_top"
# Every logging category of the program is listed for the desktop's tools.
categories=$(cat "$root/usr/share/qlogging-categories6/galop.categories")
while read -r category; do
  grep -qE "^${category//./\\.} \"[^\"]+\" DEFAULT_SEVERITY \[[A-Z]+\] IDENTIFIER" <<<"$categories" ||
    fail "galop.categories lacks the logging category $category"
done < <(grep -rohE 'Q_LOGGING_CATEGORY\([A-Za-z0-9_]+, *"[^"]+"' \
  "$source_dir"/{game,odds,assets,history,screens,sim} | sed -E 's/.*"([^"]+)"/\1/')

log="$root/stderr.log"
(cd / && QT_QPA_PLATFORM=offscreen exec "$root/usr/games/galop") 2>"$log" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid" || true
  cat "$log" >&2
  fail "the program ended within 2 s"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
cat "$log" >&2
if grep -q "not found" "$log"; then fail "a sound was not found"; fi

# On a virtual display, play the first race from the keyboard alone: a stake
# with Space on the focused pair 6-7, Shift+Tab back to the start button,
# Space. The race looks its sounds up, so a sound the unpacked copy cannot
# find shows on stderr.
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
  export ROOT=$root LOG=$log
  # shellcheck disable=SC2016
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    (cd / && QT_QPA_PLATFORM=xcb exec "$ROOT/usr/games/galop") 2>"$LOG" &
    pid=$!
    panel=
    for _ in $(seq 100); do
      panel=$(xdotool search --onlyvisible --name "^BET\$" 2>/dev/null | head -n1)
      [ -n "$panel" ] && break
      sleep 0.1
    done
    [ -n "$panel" ] || { echo "no betting panel appeared" >&2; kill $pid; exit 1; }
    xdotool mousemove --window "$panel" 400 300 windowfocus --sync "$panel"
    xdotool key space shift+Tab shift+Tab shift+Tab space
    race=
    for _ in $(seq 100); do
      race=$(xdotool search --onlyvisible --name "^GALOP\$" 2>/dev/null | head -n1)
      [ -n "$race" ] && break
      sleep 0.1
    done
    sleep 1  # the fanfare is looked up as the race screen shows
    kill -0 $pid || { echo "the game ended during the race" >&2; exit 1; }
    kill $pid
    wait $pid 2>/dev/null
    [ -n "$race" ] || { echo "the race screen did not appear" >&2; exit 1; }
  ' || { cat "$log" >&2; fail "the first race could not be played on a virtual display"; }
  cat "$log" >&2
  if grep -q "not found" "$log"; then fail "a sound was not found during the race"; fi
  echo "raced on a virtual display"
else
  echo "no xvfb-run or xdotool: the race on a virtual display is skipped"
fi

echo "package ok"
