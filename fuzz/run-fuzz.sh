#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the wave header fuzzer with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for a bounded time from a seed
# corpus of good and broken wave headers. Exits non-zero on a finding; the
# input that caused it is left in the build folder as crash-*, leak-* or
# timeout-*.
#   GALOP_FUZZ_BUILD   build folder (default: build-fuzz/ in the project)
#   GALOP_FUZZ_SECONDS how long to fuzz (default: 30)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${GALOP_FUZZ_BUILD:-$root/build-fuzz}"
seconds="${GALOP_FUZZ_SECONDS:-30}"

# Without clang (where the setup left it out, say) the fuzzing is skipped,
# in one line with the package and why it is missing.
if ! command -v clang++ >/dev/null 2>&1; then
  why=$(sed -n 's/^clang: /: /p' "$root/.setup-deps/left-out" 2>/dev/null | head -n1)
  echo "run-fuzz: SKIP: clang++ is not installed (Debian package clang${why:-; scripts/setup-deps.sh --tests installs it})" >&2
  exit 0
fi

CXX=clang++ cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_wave_header

# Seeds, written afresh each run; what the fuzzer finds beyond them stays in
# corpus/ between runs in the same build folder.
seeds="$build/seeds"
mkdir -p "$seeds" "$build/corpus"
le32() {  # a 32-bit little-endian number as printf escapes
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) \
    $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}
fmt="fmt $(le32 16)\\x01\\x00\\x01\\x00$(le32 22050)$(le32 44100)\\x02\\x00\\x10\\x00"
wave() {  # file, RIFF size, chunks after "WAVE", bytes of silence at the end
  { printf "RIFF$(le32 "$2")WAVE$3"; head -c "$4" /dev/zero; } >"$seeds/$1"
}
wave valid.wav 136 "${fmt}data$(le32 100)" 100
wave cut-short.wav 88236 "${fmt}data$(le32 88200)" 100
wave huge-claim.wav 4294967295 "${fmt}data$(le32 4294967280)" 100
wave odd-chunk.wav 150 "${fmt}LIST$(le32 3)abc\\x00data$(le32 100)" 100
wave no-data.wav 28 "${fmt}" 0
wave cut-header.wav 34 "${fmt}da" 0
wave riff-size-lies.wav 4 "${fmt}data$(le32 100)" 100
printf 'RIFX\x00\x00\x00\x34WAVEdata\x00\x00\x00\x20' >"$seeds/big-endian.wav"
head -c 32 /dev/zero >>"$seeds/big-endian.wav"
printf 'OggS\x00\x02\x00\x00' >"$seeds/not-riff.wav"
: >"$seeds/empty.wav"

# The fuzzer's running commentary goes to a log, shown in full only on a
# finding.
cd "$build"
echo "run-fuzz: fuzzing the wave header reader for ${seconds} s" >&2
if ! ./fuzz_wave_header -max_total_time="$seconds" -max_len=8192 -timeout=5 \
  -print_final_stats=1 corpus "$seeds" >fuzz.log 2>&1; then
  cat fuzz.log >&2
  echo "run-fuzz: FINDING; the input is in $build (crash-*, leak-*, timeout-* or oom-*)" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' fuzz.log >&2 || true
echo "run-fuzz: no finding" >&2
