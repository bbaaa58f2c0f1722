#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test of both builds several times in a row (3 unless given)
# while stress-ng keeps every core busy: the suite must hold on a loaded
# machine. Stops at the first failing round.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
if ! [[ $rounds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [ROUNDS]  (a positive number of rounds, 3 by default)" >&2
  exit 2
fi

bash scripts/setup-deps.sh --tests
source scripts/test-env.sh

for preset in default asan; do build_preset "$preset"; done

stress-ng --cpu "$(nproc)" --timeout 0 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null || true' EXIT

for round in $(seq "$rounds"); do
  for preset in default asan; do
    echo "== round $round of $rounds under load: $preset"
    start=$SECONDS
    ctest --preset "$preset" -j "$test_jobs"
    echo "== round $round, $preset: $((SECONDS - start)) s"
  done
done
echo "== all $rounds rounds passed under load"
