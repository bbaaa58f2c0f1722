# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the package's tests: finds the Debian package that `cpack` made
# in the build folder, and makes it when it is missing or older than anything
# it holds, so the tests share one package.
#   built_package BUILD_DIR CPACK   (sets $deb to the package's path)
newest_package() {
  find "$1" -maxdepth 1 -name 'galop_*.deb' -printf '%T@ %p\n' | sort -n | tail -n1 | cut -d' ' -f2-
}

built_package() {
  local build=$1 cpack=$2 source_dir
  source_dir=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/..
  deb=$(newest_package "$build")
  # Stale when the programs, what the build made for the package (the
  # compressed pages, the menu entry, the package's settings) or a file
  # installed as it stands (the README and docs/ among them) is newer.
  if [ -z "$deb" ] || [ -n "$(find "$build/app/galop" "$build/sim/galop-sim" \
    "$build/packaging" "$build/CPackConfig.cmake" "$source_dir/packaging" \
    "$source_dir/assets/sounds" "$source_dir/assets/pictures" "$source_dir/README.md" \
    "$source_dir/docs" \
    -newer "$deb" -type f -print -quit 2>/dev/null)" ]; then
    (cd "$build" && "$cpack" -G DEB >cpack.log 2>&1) || {
      cat "$build/cpack.log" >&2
      echo "FAIL: cpack failed" >&2
      exit 1
    }
    deb=$(newest_package "$build")
  fi
  echo "package: $deb"
}
