#include "RandomSource.h"

#include <chrono>

namespace galop {

std::uint32_t ClockSeed() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  const auto bits = static_cast<std::uint64_t>(ticks);
  return static_cast<std::uint32_t>(bits ^ (bits >> 32));
}

StdRandomSource::StdRandomSource() : engine_(ClockSeed()), reseedFromClock_(true) {}

StdRandomSource::StdRandomSource(std::uint32_t seed, bool reseedFromClock)
    : engine_(seed), reseedFromClock_(reseedFromClock) {}

float StdRandomSource::Rnd() {
  // The top 24 bits fill a float's mantissa exactly, so the result is a
  // multiple of 2^-24 and never rounds up to 1.
  constexpr float kScale = 1.0f / 16777216.0f;
  return static_cast<float>(engine_() >> 8) * kScale;
}

void StdRandomSource::Reseed() {
  if (reseedFromClock_) engine_.seed(ClockSeed());
}

}  // namespace galop
