// SPDX-License-Identifier: MIT
#include "Replay.h"

#include "RaceCard.h"

namespace galop {

ReplayRandom::ReplayRandom(std::uint32_t cardSeed) : cardSeed_(cardSeed), draws_(cardSeed) {}

float ReplayRandom::Rnd() {
  return draws_.Rnd();
}

void ReplayRandom::Reseed() {
  draws_ = StdRandomSource(cardSeed_);
}

GameState ReplayCard(ReplayRandom& rnd, int raceNumber, const std::array<int, kBetSlots>& stakes,
                     std::int64_t creditAtStart) {
  GameState state;
  NoPanelTexts nowhere;
  // The card is drawn exactly as the panel drew it; the race number only
  // names it.
  state.RaceNumber = raceNumber - 1;
  DrawNextCard(state, rnd, nowhere);
  state.Bet = stakes;
  state.Credit = creditAtStart;
  return state;
}

}  // namespace galop
