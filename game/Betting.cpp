// SPDX-License-Identifier: MIT
#include "Betting.h"

#include "BetSlots.h"
#include "NumberText.h"

namespace galop {

StakeRefusal WhyStakeRefused(const GameState& state, int slot) {
  // A slot without a bet button can never take money.
  if (!IsBetSlot(slot)) return StakeRefusal::NoBet;
  if (state.Bet[slot] + kStakeStep > kMaxStake) return StakeRefusal::AtMostOnOneBet;
  if (state.Credit < kStakeStep) return StakeRefusal::NotEnoughCredit;
  return StakeRefusal::None;
}

bool PlaceStake(GameState& state, int slot, PanelTexts& panel) {
  if (WhyStakeRefused(state, slot) != StakeRefusal::None) return false;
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

}  // namespace galop
