#include "Betting.h"

#include <cmath>

#include "NumberText.h"
#include "Slots.h"

namespace galop {

namespace {

// Int(Rnd * n) in double: the product of a float below 1 and a small whole
// number is exact there, so the result always stays below n.
int DrawBelow(RandomSource& rnd, int n) {
  return static_cast<int>(std::floor(static_cast<double>(rnd.Rnd()) * n));
}

}  // namespace

bool PlaceStake(GameState& state, int slot, PanelTexts& panel) {
  // A slot without a bet button can never take money.
  if (!IsBetSlot(slot)) return false;
  if (!(state.Credit >= kStakeStep && state.Bet[slot] + kStakeStep <= kMaxStake)) return false;
  state.Bet[slot] = state.Bet[slot] + kStakeStep;
  panel.SetBetCaption(slot, PlainText(state.Bet[slot]));
  state.Credit = state.Credit - kStakeStep;
  panel.SetCreditLabel(PlainText(state.Credit));
  return true;
}

void RefundStakes(GameState& state, PanelTexts& panel) {
  for (int i = 0; i < kBetSlots; ++i) {
    if (!IsBetSlot(i)) continue;
    state.Credit = state.Credit + state.Bet[i];
    state.Bet[i] = 0;
    panel.SetBetCaption(i, "");
  }
  panel.SetCreditLabel(PlainText(state.Credit));
}

void StartRace(GameState& state, RandomSource& rnd) {
  for (int h = 1; h <= kHorses; ++h) state.HorseX[h] = kStartX;
  state.RaceTick = 0;
  state.NextRank = 0;
  // The boost: n + 1 passes, each raising one random horse by 1. The odds
  // stay as drawn, so a boosted horse runs better than its odds say.
  const int n = DrawBelow(rnd, 5) + 8;
  for (int k = 0; k <= n; ++k) {
    const int h = DrawBelow(rnd, kHorses) + 1;
    state.HorseRating[h] = state.HorseRating[h] + 1.0f;
  }
}

}  // namespace galop
