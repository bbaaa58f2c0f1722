// SPDX-License-Identifier: MIT
// Feeds any bytes to the wave header reader as a whole file. Besides the
// sanitizers' own checks, it traps when an answer breaks what the reader
// promises, so a wrong answer is a finding too, not only a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "WaveHeader.h"

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

bool Same(const galop::WaveDataClaim& a, const galop::WaveDataClaim& b) {
  return a.found == b.found && a.claimed == b.claimed && a.available == b.available;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  const std::uint64_t fileSize = size;
  // As the game reads it: only the first few KB.
  const auto head = file.first(std::min(size, galop::kWaveHeadBytes));
  const galop::WaveDataClaim claim = galop::ReadWaveDataClaim(head, fileSize);

  if (claim.found) {
    Check(claim.claimed <= 0xFFFFFFFFu);     // a 32-bit size in the file
    Check(claim.available + 8 <= fileSize);  // the data follows its own 8-byte header
  } else {
    Check(claim.claimed == 0 && claim.available == 0);
  }

  // A shorter head, in a buffer of its own so that a read past its end is
  // caught: it may miss the data chunk, but never finds a different one.
  const std::vector<std::uint8_t> half(head.begin(), head.begin() + head.size() / 2);
  const galop::WaveDataClaim shorter = galop::ReadWaveDataClaim(half, fileSize);
  Check(!shorter.found || Same(shorter, claim));

  // A file that shrank after its first bytes were read: nothing past its
  // new end counts.
  const std::uint64_t shrunk = fileSize / 3;
  const galop::WaveDataClaim small = galop::ReadWaveDataClaim(head, shrunk);
  Check(!small.found || small.available + 8 <= shrunk);
  return 0;
}
