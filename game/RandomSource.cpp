// SPDX-License-Identifier: MIT
#include "RandomSource.h"

#include <chrono>

namespace galop {

// Both halves of the clock's count, so its fast-changing low bits and its
// slow high bits each change the engine's seed.
std::uint32_t Folded(std::uint64_t bits) {
  return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

StdRandomSource::StdRandomSource() : engine_(Folded(ClockSeed())), reseedFromClock_(true) {}

StdRandomSource::StdRandomSource(std::uint32_t seed, bool reseedFromClock)
    : engine_(seed), reseedFromClock_(reseedFromClock) {}

float StdRandomSource::Rnd() {
  // The top 24 bits fill a float's mantissa exactly, so the result is a
  // multiple of 2^-24 and never rounds up to 1.
  constexpr float kScale = 1.0f / 16777216.0f;
  return static_cast<float>(engine_() >> 8) * kScale;
}

void StdRandomSource::Reseed() {
  if (reseedFromClock_) engine_.seed(Folded(ClockSeed()));
}

}  // namespace galop
