// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "RandomSource.h"

namespace galop {

// The seed of the `card`-th card (counted from 0) of the game started from
// `gameSeed`: a mix of the two, so neighbouring cards share nothing.
std::uint32_t CardSeedOf(std::uint64_t gameSeed, std::uint64_t card);

// The random source of a played game. Every race card starts the draws
// afresh from a seed of its own, and the race run after it draws on from
// there, so a card's seed reproduces the card and, with the same stakes,
// its race. With a game seed every card's seed follows from it and the
// cards drawn before; without one each card is seeded from the clock.
class CardSeededRandom final : public RandomSource {
 public:
  CardSeededRandom();  // each card from the clock
  explicit CardSeededRandom(std::uint64_t gameSeed);

  float Rnd() override;
  void Reseed() override;  // the next card
  std::optional<std::uint32_t> CardSeed() const override { return cardSeed_; }

 private:
  std::optional<std::uint64_t> gameSeed_;
  std::uint64_t cardsDrawn_ = 0;
  std::optional<std::uint32_t> cardSeed_;
  StdRandomSource draws_{0u};
};

}  // namespace galop
