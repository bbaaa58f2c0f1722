// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace galop {

// The game's random source: Rnd() is uniform in [0, 1) as a 32-bit float.
// Injected everywhere so tests can script every draw.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float Rnd() = 0;
  // Reseeds from the clock; called whenever a race card is drawn.
  virtual void Reseed() = 0;
  // The seed the last Reseed() started the draws from, for a source that
  // starts every card from a seed it can tell; none for any other.
  virtual std::optional<std::uint32_t> CardSeed() const { return std::nullopt; }
};

// Int(Rnd x n): a draw in [0, 1) turned into a whole number 0..n-1. The
// product is formed in double, where it is exact, so it stays below n; it is
// never negative, so the cast rounds down.
constexpr int IntOfDraw(float draw, int n) {
  return static_cast<int>(static_cast<double>(draw) * n);
}

// Int(Rnd x n) on the next number of any source with Rnd().
template <class Source>
int DrawBelow(Source& rnd, int n) {
  return IntOfDraw(rnd.Rnd(), n);
}

// The clock's current count, a different seed on every call.
std::uint64_t ClockSeed();

// The clock's count folded to 32 bits: both its fast-changing low bits and
// its slow high bits change the result.
std::uint32_t Folded(std::uint64_t bits);

// Production source on a standard engine. A fixed seed reproduces a whole
// game when Reseed() is told not to consult the clock.
class StdRandomSource final : public RandomSource {
 public:
  StdRandomSource();  // seeded from the clock, reseeds from the clock
  explicit StdRandomSource(std::uint32_t seed, bool reseedFromClock = false);
  float Rnd() override;
  void Reseed() override;

 private:
  std::mt19937 engine_;
  bool reseedFromClock_;
};

}  // namespace galop
