#pragma once

#include <cstdint>

namespace galop {

// A small, fast generator for simulating many races: xorshift64* with the
// top 24 bits turned into a float in [0, 1) exactly as the game's source
// does, so the race arithmetic sees the same kind of numbers. Not a
// RandomSource: its Rnd() is not virtual, so the race loop inlines it.
class FastRandom {
 public:
  explicit FastRandom(std::uint64_t seed) : state_(Mix(seed)) {
    // xorshift must never hold 0.
    if (state_ == 0) state_ = 0x9E3779B97F4A7C15ULL;
  }

  // An independent stream per (seed, stream), so work split into numbered
  // chunks gives the same numbers however many threads share the chunks.
  FastRandom(std::uint64_t seed, std::uint64_t stream)
      : FastRandom(Mix(seed) ^ Mix(stream + 0x632BE59BD9B4E019ULL)) {}

  float Rnd() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t bits = (state_ * 0x2545F4914F6CDD1DULL) >> 40;
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(bits) * kScale;
  }

 private:
  // splitmix64's finaliser: spreads nearby seeds over the whole state.
  static std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  std::uint64_t state_;
};

}  // namespace galop
