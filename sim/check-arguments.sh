#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# galop-sim's command line: bad arguments fail with a clear message and a
# non-zero exit, write nothing, and a seed reproduces the report.
set -uo pipefail
sim="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_failure MESSAGE_PART ARGS...: non-zero exit, message on stderr, nothing on stdout.
expect_failure() {
  local want="$1"
  shift
  "$sim" "$@" >"$work/out" 2>"$work/err"
  local code=$?
  if [[ $code -eq 0 ]]; then
    echo "FAIL: galop-sim $* exited 0"
    failures=$((failures + 1))
  elif ! grep -qF -- "$want" "$work/err"; then
    echo "FAIL: galop-sim $*: stderr lacks '$want':"
    cat "$work/err"
    failures=$((failures + 1))
  elif [[ -s "$work/out" ]]; then
    echo "FAIL: galop-sim $* printed a report"
    failures=$((failures + 1))
  fi
}

expect_failure "--races takes a whole number" --races -5
expect_failure "--races takes a whole number" --races abc
expect_failure "--races takes a whole number" --races 12x
expect_failure "--races takes a whole number" --races 0
expect_failure "--races takes a whole number" --races 99999999999999999999999
expect_failure "--races takes a whole number" --races=
expect_failure "--races needs a value" --races
expect_failure "--seed takes a whole number" --seed -1
expect_failure "unknown option '--fast'" --fast
expect_failure "unknown option 'extra'" --races 10 extra
expect_failure "--card takes a card seed" --card 4294967296
expect_failure "--card needs a value" --card
expect_failure "cannot write CSV file" --races 10 --csv "$work/no/such/dir/out.csv"
expect_failure "it is a directory" --races 10 --csv "$work"
expect_failure "leave out --csv" --replay 5 --csv "$work/replay.csv"
expect_failure "leave out --csv" --csv "$work/replay.csv" --replay 5
expect_failure "--survey takes no value" --survey=all
expect_failure "leave out --replay and --card" --survey --card 5
expect_failure "leave out --races, --seed and --csv" --survey --races 1000
expect_failure "leave out --races, --seed and --csv" --seed 3 --survey
if [[ -e "$work/no" ]] || [[ -n "$(ls -A "$work" | grep -v -e '^out$' -e '^err$')" ]]; then
  echo "FAIL: a failed run left files behind:"
  ls -A "$work"
  failures=$((failures + 1))
fi

# A good run: the report and the whole CSV, and the same seed gives the same report.
if ! "$sim" --races 3000 --seed 7 --csv "$work/table.csv" >"$work/first" 2>"$work/err"; then
  echo "FAIL: a good run failed:"
  cat "$work/err"
  failures=$((failures + 1))
fi
"$sim" --races=3000 --seed=7 >"$work/second" 2>/dev/null
if ! cmp -s "$work/first" "$work/second"; then
  echo "FAIL: the same seed gave different reports"
  failures=$((failures + 1))
fi
if ! head -1 "$work/table.csv" | grep -q '^bet,label,pays'; then
  echo "FAIL: the CSV file lacks its header"
  failures=$((failures + 1))
fi
if ls -A "$work" | grep -q '\.tmp-'; then
  echo "FAIL: a temporary file was left behind"
  failures=$((failures + 1))
fi

# A card's exact odds: a line per bet, named as the panel names it, to
# three decimals, and the win chances add up to 100 %.
"$sim" --card 12345 >"$work/exact" 2>"$work/err" || {
  echo "FAIL: galop-sim --card failed:"
  cat "$work/err"
  failures=$((failures + 1))
}
if [[ $(grep -cE '^(win [1-7]|pair [1-7]-[1-7]) +[0-9]+\.[0-9]{3} %' "$work/exact") -ne 28 ]] ||
  ! grep -q 'computed, not sampled' "$work/exact" ||
  [[ $(awk '/^win / { sum += $3 } END { printf "%.1f", sum }' "$work/exact") != "100.0" ]]; then
  echo "FAIL: galop-sim --card does not print the exact figures, one line per bet:"
  cat "$work/exact"
  failures=$((failures + 1))
fi

# The same card's races counted: a line per bet, and the same card, races
# and stream give the same figures.
"$sim" --card 12345 --races 4000 --seed 3 >"$work/card" 2>"$work/err" || {
  echo "FAIL: galop-sim --card failed:"
  cat "$work/err"
  failures=$((failures + 1))
}
if [[ $(grep -cE '^(win [1-7]|pair [1-7]-[1-7]) ' "$work/card") -ne 28 ]] ||
  ! grep -qE '^win 3 +[0-9]+\.[0-9]{2} %' "$work/card" || ! grep -qE '^pair 2-5 ' "$work/card"; then
  echo "FAIL: galop-sim --card does not print one line per bet:"
  cat "$work/card"
  failures=$((failures + 1))
fi
"$sim" --seed 3 --races 4000 --card=12345 >"$work/card2" 2>/dev/null
if ! cmp -s "$work/card" "$work/card2"; then
  echo "FAIL: the same card and stream gave different true odds"
  failures=$((failures + 1))
fi

if [[ $failures -gt 0 ]]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all argument checks passed"
