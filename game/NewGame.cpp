// SPDX-License-Identifier: MIT
#include "NewGame.h"

#include <algorithm>

#include "BetSlots.h"
#include "RaceCard.h"

namespace galop {

bool NewGameLosesProgress(const GameState& state) {
  const bool staked = std::any_of(state.Bet.begin(), state.Bet.end(), [](int b) { return b != 0; });
  return state.Credit != kStartCredit || staked;
}

void StartNewGame(GameState& state, RandomSource& rnd, PanelTexts& panel) {
  for (int slot = 0; slot < kBetSlots; ++slot) {
    if (!IsBetSlot(slot)) continue;
    state.Bet[slot] = 0;
    panel.SetBetCaption(slot, "");
  }
  // A new game knows no last race.
  state.FirstHorse = 0;
  state.SecondHorse = 0;
  state.RaceNumber = 0;
  DrawFirstCard(state, rnd, panel);
}

}  // namespace galop
