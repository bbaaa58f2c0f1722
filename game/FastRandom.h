// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace galop {

// A small, fast generator for simulating many races: splitmix64, whose
// outputs do not wait on each other, each cut into two 24-bit numbers turned
// into floats in [0, 1) exactly as the game's source does, so the race
// arithmetic sees the same kind of numbers. Not a RandomSource: its Rnd() is
// not virtual, so the race loop inlines it.
class FastRandom {
 public:
  explicit FastRandom(std::uint64_t seed) : state_(Mix(seed)) {}

  // An independent stream per (seed, stream), so work split into numbered
  // chunks gives the same numbers however many threads share the chunks.
  FastRandom(std::uint64_t seed, std::uint64_t stream)
      : FastRandom(Mix(seed) ^ Mix(stream + 0x632BE59BD9B4E019ULL)) {}

  float Rnd() {
    constexpr float kScale = 1.0f / 16777216.0f;
    if (spare_ != kNoSpare) {
      const float r = static_cast<float>(spare_) * kScale;
      spare_ = kNoSpare;
      return r;
    }
    state_ += kGamma;
    const std::uint64_t bits = Mix(state_);
    spare_ = static_cast<std::uint32_t>(bits) & 0xFFFFFFu;
    return static_cast<float>(bits >> 40) * kScale;
  }

 private:
  static constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ULL;
  static constexpr std::uint32_t kNoSpare = 0xFFFFFFFFu;  // never a 24-bit value

  // splitmix64's finaliser.
  static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
  std::uint32_t spare_ = kNoSpare;
};

}  // namespace galop
