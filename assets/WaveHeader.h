// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace galop {

// How many of a file's first bytes are read to find its data chunk. The
// chunks before it (format, and perhaps a list of tags) fit well within.
inline constexpr std::size_t kWaveHeadBytes = 4096;

// What a wave file's header says about its sound data, and what is there.
struct WaveDataClaim {
  bool found = false;           // a data chunk's header lies within the bytes read
  std::uint64_t claimed = 0;    // bytes of sound that chunk's header claims
  std::uint64_t available = 0;  // bytes the file really holds after that header

  bool IsCutShort() const { return found && claimed > available; }
};

// Walks the chunks of a RIFF (or big-endian RIFX) wave file from its start
// to its data chunk. `head` is the file's first bytes and `fileSize` its
// whole size. Every length is checked against both, and nothing is taken
// from the RIFF size, which writers often get wrong. Anything that does not
// lead cleanly to a data chunk gives `found == false`.
WaveDataClaim ReadWaveDataClaim(std::span<const std::uint8_t> head, std::uint64_t fileSize);

}  // namespace galop
