#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming the files, when a C++ file of the project is not laid out as
# .clang-format says. Fix them with `clang-format -i FILE`.
#   check-format.sh [CLANG_FORMAT]
set -euo pipefail
clang_format=${1:-clang-format}
cd "$(dirname "$0")/.."

# The project's own C++ files: those git tracks, so that a build folder or an
# editor's files of any name stay out. Outside a repository (an unpacked
# release), every C++ file but those of a build tree, which CMake marks with
# its cache.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
else
  mapfile -d '' files < <(
    find . \( -name '.*' -a ! -name . -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
      -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
fi
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
"$clang_format" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"
