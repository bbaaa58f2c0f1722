// SPDX-License-Identifier: MIT
#include "WaveHeader.h"

#include <algorithm>
#include <cstring>

namespace galop {
namespace {

constexpr std::uint64_t kChunkHeaderBytes = 8;  // a four-letter id, then a 32-bit size
// The walk ends after this many chunks, whatever the bytes say; a real file
// has two or three before its data.
constexpr int kMostChunks = 256;

bool IdIs(std::span<const std::uint8_t> bytes, std::uint64_t at, const char (&id)[5]) {
  return std::memcmp(bytes.data() + at, id, 4) == 0;
}

std::uint32_t Size32(std::span<const std::uint8_t> bytes, std::uint64_t at, bool bigEndian) {
  std::uint32_t value = 0;
  for (std::uint64_t i = 0; i < 4; ++i) {
    const std::uint32_t byte = bytes[at + (bigEndian ? i : 3 - i)];
    value = (value << 8) | byte;
  }
  return value;
}

}  // namespace

WaveDataClaim ReadWaveDataClaim(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
  // Bytes beyond the file's end cannot count, whatever the caller hands in.
  const std::uint64_t known = std::min<std::uint64_t>(head.size(), fileSize);
  const auto bytes = head.first(static_cast<std::size_t>(known));

  // "RIFF" or "RIFX", a size, then "WAVE".
  if (known < 12 || !IdIs(bytes, 8, "WAVE")) return {};
  const bool bigEndian = IdIs(bytes, 0, "RIFX");
  if (!bigEndian && !IdIs(bytes, 0, "RIFF")) return {};

  std::uint64_t at = 12;
  for (int step = 0; step < kMostChunks && at + kChunkHeaderBytes <= known; ++step) {
    const std::uint64_t size = Size32(bytes, at + 4, bigEndian);
    const std::uint64_t body = at + kChunkHeaderBytes;
    if (IdIs(bytes, at, "data")) return {true, size, fileSize - body};
    // A chunk of odd size is followed by one byte of padding. All of this
    // fits in 64 bits: `at` is within the head and `size` below 2^32.
    const std::uint64_t next = body + size + (size & 1);
    if (next > fileSize) return {};  // the chunk runs past the end, and no data follows
    at = next;
  }
  return {};
}

}  // namespace galop
