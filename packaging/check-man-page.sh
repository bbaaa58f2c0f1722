#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Keeps a manual page in step with its program's --help: every option the
# program lists is documented in the page's OPTIONS section, and every option
# the page names is one the program lists. Also checks that the page formats
# without a warning.
#   check-man-page.sh PROGRAM PAGE
set -uo pipefail

program=$1
page=$2
name=$(basename "$program")
page_name=packaging/man/$(basename "$page")

# The help needs no display.
if ! help=$(QT_QPA_PLATFORM=offscreen "$program" --help 2>&1); then
  echo "FAIL: $name --help did not exit 0:"
  echo "$help"
  exit 1
fi

# The help's options: the first column of its option lines ("  -h, --help
# Displays ..."), where long options with one dash, as Qt's own are written
# (-platform), count too; and any long option it names elsewhere, as in a
# usage line.
mapfile -t listed < <({
  grep -E '^ +-' <<<"$help" | sed -E 's/^ +//; s/  .*//' |
    grep -oE -- '(^|[ ,[])--?[A-Za-z0-9][A-Za-z0-9-]*' | sed -E 's/^[ ,[]//'
  grep -oE -- '(^|[^A-Za-z0-9-])--[A-Za-z0-9][A-Za-z0-9-]*' <<<"$help" | sed -E 's/^[^-]*//'
} | sort -u)
if [ ${#listed[@]} -eq 0 ]; then
  echo "FAIL: found no option in $name --help:"
  echo "$help"
  exit 1
fi

# The page's options: the terms of the OPTIONS section (the line after each
# .TP), where roff writes each dash as \-.
mapfile -t documented < <(awk '/^\.SH/ { in_options = ($2 == "OPTIONS") } in_options' "$page" |
  awk 'term { print; term = 0 } /^\.TP/ { term = 1 }' | sed 's/\\-/-/g' |
  grep -oE -- '(^|[ ,"])--?[A-Za-z0-9][A-Za-z0-9-]*' | sed -E 's/^[ ,"]//' | sort -u)
# Long options named anywhere in the page: the synopsis, the text, the examples.
mapfile -t named < <(sed 's/\\-/-/g' "$page" | grep -oE -- '(^|[^A-Za-z0-9-])--[A-Za-z0-9][A-Za-z0-9-]*' |
  sed -E 's/^[^-]*//' | sort -u)

failures=0
for option in "${listed[@]}"; do
  if ! printf '%s\n' "${documented[@]}" | grep -qxF -- "$option"; then
    echo "FAIL: $name --help lists $option, which its manual page does not document:" \
      "add it to the OPTIONS section of $page_name (and to its SYNOPSIS)"
    failures=$((failures + 1))
  fi
done
for option in $(printf '%s\n' "${documented[@]}" "${named[@]}" | sort -u); do
  if ! printf '%s\n' "${listed[@]}" | grep -qxF -- "$option"; then
    echo "FAIL: $page_name names $option, which $name --help does not list:" \
      "remove it from the page, or list it in the program's --help"
    failures=$((failures + 1))
  fi
done

if command -v groff >/dev/null; then
  warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page_name does not format cleanly:"
    echo "$warnings"
    failures=$((failures + 1))
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "--- $name --help:"
  echo "$help"
  exit 1
fi
echo "$page_name documents every option of $name: ${listed[*]}"
