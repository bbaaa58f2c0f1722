# SPDX-License-Identifier: MIT
# What every test run shares, sourced by the test scripts: no display
# needed, the sanitizers stop at the first finding, and each build is made
# the same way.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

# Configures and builds one CMake preset; warnings fail the build.
build_preset() {
  echo "== build: $1"
  cmake --preset "$1" -DGALOP_WERROR=ON >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}
