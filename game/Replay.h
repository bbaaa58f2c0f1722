// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "GameState.h"
#include "PanelTexts.h"
#include "RandomSource.h"

namespace galop {

// The random source of a replay: the card it is asked for is always the
// card of one seed, and the race drawn after it runs as it ran then.
class ReplayRandom final : public RandomSource {
 public:
  explicit ReplayRandom(std::uint32_t cardSeed);

  float Rnd() override;
  void Reseed() override;
  std::optional<std::uint32_t> CardSeed() const override { return cardSeed_; }

 private:
  std::uint32_t cardSeed_;
  StdRandomSource draws_;
};

// Texts written nowhere: a replay's settlement pays nothing the player keeps.
class NoPanelTexts final : public PanelTexts {
 public:
  void SetOddsLabel(int, const std::string&) override {}
  void SetCreditLabel(const std::string&) override {}
  void SetBetCaption(int, const std::string&) override {}
  void SetStartCaption(int, StartCaptionSpacing) override {}
};

// The state the race of a card started from: the card redrawn from its seed
// by `rnd`, the stakes as they were, and the credit left after staking.
// `rnd` then holds the race's own draws.
GameState ReplayCard(ReplayRandom& rnd, int raceNumber, const std::array<int, kBetSlots>& stakes,
                     std::int64_t creditAtStart);

}  // namespace galop
