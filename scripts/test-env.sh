# SPDX-License-Identifier: MIT
# What every test run shares, sourced by the test scripts: no display
# needed, the sanitizers stop at the first finding, and each build is made
# the same way.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0

# Most tests wait on a program of their own, its display, servers and bus,
# rather than compute: three at a time on each core keep the cores busy.
test_jobs=$(($(nproc) * 3))

# A compiler cache, where the machine has one, makes a second build of the
# same sources quick; the precompiled headers need it to be told they are
# the same.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros}
fi

# Configures and builds one CMake preset; warnings fail the build.
build_preset() {
  echo "== build: $1"
  cmake --preset "$1" -DGALOP_WERROR=ON "${launcher[@]}" >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}
