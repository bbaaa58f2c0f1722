// SPDX-License-Identifier: MIT
#pragma once

#include "GameState.h"
#include "PanelTexts.h"

namespace galop {

// Why a stake of 10 more on `slot` would be refused. A full slot is told
// first: more credit would not change it.
enum class StakeRefusal { None, NoBet, AtMostOnOneBet, NotEnoughCredit };
StakeRefusal WhyStakeRefused(const GameState& state, int slot);

// Click of bet button `slot`: moves 10 credits onto the slot when the credit
// and the slot's cap allow. Returns false (and changes nothing) when refused,
// including for a slot that has no bet button.
bool PlaceStake(GameState& state, int slot, PanelTexts& panel);

// Click of RESET: every stake goes back to the credit.
void RefundStakes(GameState& state, PanelTexts& panel);

}  // namespace galop
