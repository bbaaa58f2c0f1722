#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the suite several rounds in a row (3 unless given) while stress-ng
# keeps every core busy: the suite must hold on a loaded machine. Stops at
# the first failing round, and says how long each phase and round took.
#
# The first round runs every test of both builds. The later rounds run the
# default build's tests again: they hold every test that waits on real time
# (the real program on its servers, its recordings, its display), where a
# busy machine can make a difference from one round to the next. The
# sanitized build runs the same tests, slower, to find memory and undefined
# behaviour faults, which one loaded round shows as well as three; repeating
# it would more than double the time for nothing the default rounds miss.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [ROUNDS]  (a positive number of rounds, 3 by default)" >&2
  exit 2
fi

began=$SECONDS
# Runs a command as one phase, and says how long it took.
phase() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}

phase "setup" bash scripts/setup-deps.sh --tests
source scripts/test-env.sh

for preset in default asan; do phase "build $preset" build_preset "$preset"; done

stress-ng --cpu "$(nproc)" --timeout 0 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null || true' EXIT

for round in $(seq "$rounds"); do
  round_start=$SECONDS
  presets=(default)
  [[ $round == 1 ]] && presets+=(asan)
  for preset in "${presets[@]}"; do
    phase "round $round of $rounds under load: $preset" ctest --preset "$preset" -j "$test_jobs"
  done
  echo "== round $round: $((SECONDS - round_start)) s"
done
echo "== all $rounds rounds passed under load in $((SECONDS - began)) s"
