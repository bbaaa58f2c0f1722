// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "GameState.h"

namespace galop::test {

// The rules that hold for the game state at every moment: empty when they do,
// otherwise the first one broken.
inline QString BrokenInvariant(const GameState& state) {
  if (state.Credit < 0) return QStringLiteral("negative credit %1").arg(state.Credit);
  if (state.Credit % kStakeStep != 0)
    return QStringLiteral("credit %1 not a multiple of 10").arg(state.Credit);
  for (int slot = 0; slot < kBetSlots; ++slot) {
    const int stake = state.Bet[static_cast<std::size_t>(slot)];
    if (stake < 0 || stake > kMaxStake || stake % kStakeStep != 0)
      return QStringLiteral("stake %1 on slot %2").arg(stake).arg(slot);
  }
  if (state.Bet[kUnusedBetSlot] != 0) return QStringLiteral("a stake on the unused slot 7");
  if (state.Odds[28] != 0.0f) return QStringLiteral("odds slot 28 written");
  if (state.RaceTick < 0 || state.RaceTick > kEndTick)
    return QStringLiteral("race tick %1").arg(state.RaceTick);
  return {};
}

// The player's money: credit plus every stake on the card.
inline std::int64_t Money(const GameState& state) {
  std::int64_t money = state.Credit;
  for (int stake : state.Bet) money += stake;
  return money;
}

}  // namespace galop::test
