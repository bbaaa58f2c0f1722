// SPDX-License-Identifier: MIT
#include "Settlement.h"

#include "BetSlots.h"
#include "NumberText.h"

namespace galop {

namespace {

// A win bet is paid when its horse won, a pair bet when its two horses came
// first and second in either order.
bool IsPaid(const GameState& settled, int betSlot) {
  if (!IsBetSlot(betSlot)) return false;
  switch (KindOfBetSlot(betSlot)) {
    case BetKind::Win:
      return settled.FirstHorse == HorseOfWinBetSlot(betSlot);
    case BetKind::Pair:
      return PairOf(settled.FirstHorse, settled.SecondHorse) == PairOfBetSlot(betSlot);
  }
  return false;
}

}  // namespace

std::int64_t PaymentOn(const GameState& settled, int betSlot, int stake) {
  if (!IsPaid(settled, betSlot)) return 0;
  return static_cast<std::int64_t>(stake) * OddsMultiplier(settled.Odds, betSlot);
}

bool SettleRace(GameState& state, PanelTexts& panel) {
  bool playerWon = false;
  auto pay = [&](int betSlot) {
    state.Credit = state.Credit + PaymentOn(state, betSlot, state.Bet[betSlot]);
    panel.SetCreditLabel(SignedText(state.Credit));
    playerWon = true;
  };

  // The loops count in RunFrame, which is left at 7; the frame step of the
  // same tick wraps it to 0.
  for (state.RunFrame = 1; state.RunFrame <= kHorses; ++state.RunFrame) {
    if (state.HorseRank[state.RunFrame] == 0) state.FirstHorse = state.RunFrame;
    if (state.HorseRank[state.RunFrame] == 1) state.SecondHorse = state.RunFrame;
  }

  for (state.RunFrame = 0; state.RunFrame < kHorses; ++state.RunFrame) {
    const int i = state.RunFrame;
    if (state.Bet[i] > 0 && IsPaid(state, i)) pay(i);
  }

  // The first two horses make at most one pair, whichever of them is ahead.
  const int k = PairOf(state.FirstHorse, state.SecondHorse);
  if (k >= 0 && state.Bet[PairBetSlot(k)] > 0) pay(PairBetSlot(k));
  return playerWon;
}

}  // namespace galop
