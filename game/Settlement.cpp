#include "Settlement.h"

#include "NumberText.h"
#include "Slots.h"

namespace galop {

namespace {

std::int64_t Payout(int stake, float odds) {
  return static_cast<std::int64_t>(stake) * static_cast<std::int64_t>(odds);
}

}  // namespace

std::int64_t PaymentOn(const GameState& settled, int betSlot, int stake) {
  const int oddsSlot = OddsSlotOfBetSlot(betSlot);
  if (oddsSlot < 0) return 0;
  const bool paid = betSlot < kUnusedBetSlot
                        ? settled.FirstHorse == betSlot + 1
                        : PairOf(settled.FirstHorse, settled.SecondHorse) == betSlot - 8;
  return paid ? Payout(stake, settled.Odds[oddsSlot]) : 0;
}

bool SettleRace(GameState& state, PanelTexts& panel) {
  bool playerWon = false;
  auto pay = [&](int betSlot, int oddsSlot) {
    state.Credit = state.Credit + Payout(state.Bet[betSlot], state.Odds[oddsSlot]);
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
    if (state.FirstHorse == i + 1 && state.Bet[i] > 0) pay(i, i);
  }

  // The first two horses make at most one pair, whichever of them is ahead.
  const int k = PairOf(state.FirstHorse, state.SecondHorse);
  if (k >= 0 && state.Bet[PairBetSlot(k)] > 0) pay(PairBetSlot(k), PairOddsSlot(k));
  return playerWon;
}

}  // namespace galop
