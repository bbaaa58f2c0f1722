// SPDX-License-Identifier: MIT
#include "CardSeededRandom.h"

#include "FastRandom.h"

namespace galop {

std::uint32_t CardSeedOf(std::uint64_t gameSeed, std::uint64_t card) {
  FastRandom mix(gameSeed, card);
  // 24 bits from each of two draws, as the mixer hands them out.
  const auto high = static_cast<std::uint32_t>(mix.Rnd() * 16777216.0f);
  const auto low = static_cast<std::uint32_t>(mix.Rnd() * 16777216.0f);
  return (high << 8) ^ low;
}

CardSeededRandom::CardSeededRandom() = default;

CardSeededRandom::CardSeededRandom(std::uint64_t gameSeed) : gameSeed_(gameSeed) {}

float CardSeededRandom::Rnd() {
  return draws_.Rnd();
}

void CardSeededRandom::Reseed() {
  cardSeed_ = gameSeed_ ? CardSeedOf(*gameSeed_, cardsDrawn_) : Folded(ClockSeed());
  ++cardsDrawn_;
  draws_ = StdRandomSource(*cardSeed_);
}

}  // namespace galop
