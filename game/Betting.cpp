#include "Betting.h"

#include "BetSlots.h"
#include "NumberText.h"

namespace galop {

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

}  // namespace galop
