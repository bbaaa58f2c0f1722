#!/usr/bin/env bash
# The statistics module takes the game's own code from the program that
# loads it: every symbol of ours it needs must be one the program exports,
# or the window fails to load in the installed game.
set -euo pipefail
module=$1
program=$2
missing=$(comm -23 <(nm -D --undefined-only "$module" | awk '{print $2}' | grep galop | sort -u) \
                   <(nm -D --defined-only "$program" | awk '{print $3}' | sort -u))
if [ -n "$missing" ]; then
  echo "the statistics module needs code the program does not hold:" >&2
  echo "$missing" | c++filt >&2
  echo "compile its source into the module too (screens/CMakeLists.txt)" >&2
  exit 1
fi
echo "every symbol the module needs is in the program"
