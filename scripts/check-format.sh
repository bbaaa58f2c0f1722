#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, naming the files, when a C++ file of the tree is not laid out as
# .clang-format says. Fix them with `clang-format -i FILE`.
#   check-format.sh [CLANG_FORMAT]
set -euo pipefail
clang_format=${1:-clang-format}
cd "$(dirname "$0")/.."

# Every C++ file of ours; build folders and anything generated stay out.
mapfile -d '' files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found" >&2; exit 1; }
"$clang_format" --dry-run -Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"
