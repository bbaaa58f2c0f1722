# Sourced by the package's tests: finds the Debian package that `cpack` made
# in the build folder, and makes it when it is missing or older than anything
# it holds, so the tests share one package.
#   built_package BUILD_DIR CPACK   (sets $deb to the package's path)
built_package() {
  local build=$1 cpack=$2
  local source_dir
  source_dir=$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/..
  deb=$(cd "$build" && ls -t galop_*.deb 2>/dev/null | head -n1 || true)
  local stale=$([ -z "$deb" ] && echo yes)
  if [ -z "$stale" ]; then
    deb=$build/$deb
    # The programs, what the build made for the package (the compressed pages,
    # the menu entry, the package's settings), and the files installed as
    # they stand.
    if [ -n "$(find "$build/screens/galop" "$build/sim/galop-sim" "$build/packaging" \
      "$build/CPackConfig.cmake" "$source_dir/packaging" "$source_dir/assets/sounds" \
      "$source_dir/assets/pictures" -newer "$deb" -type f -print -quit 2>/dev/null)" ]; then
      stale=yes
    fi
  fi
  if [ -n "$stale" ]; then
    (cd "$build" && "$cpack" -G DEB >cpack.log 2>&1) || {
      cat "$build/cpack.log" >&2
      echo "FAIL: cpack failed" >&2
      exit 1
    }
    deb=$build/$(cd "$build" && ls -t galop_*.deb | head -n1)
  fi
  echo "package: $deb"
}
