#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Sets everything up, builds GALOP twice (plain, and with AddressSanitizer +
# UndefinedBehaviorSanitizer) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-deps.sh --tests

source scripts/test-env.sh

for preset in default asan; do
  start=$SECONDS
  build_preset "$preset"
  echo "== built $preset in $((SECONDS - start)) s; test: $preset"
  start=$SECONDS
  ctest --preset "$preset" -j "$test_jobs"
  echo "== tested $preset in $((SECONDS - start)) s"
done

# Fuzzing: the wave header reader, the one parser of file bytes the game
# owns, under libFuzzer with ASan + UBSan for 30 s (about 35 s with its clang
# build, in build-fuzz/). A finding fails the run.
echo "== fuzz: wave header reader"
bash fuzz/run-fuzz.sh
