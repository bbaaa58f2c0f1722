// SPDX-License-Identifier: MIT
#pragma once

#include "GameState.h"
#include "PanelTexts.h"

namespace galop {

// Finds the first and second horse, pays win and pair stakes at the stored
// odds, and writes the signed text of the new credit to the credit label
// after each single payment; returns PlayerWon (true when at least one stake
// was paid).
bool SettleRace(GameState& state, PanelTexts& panel);

// What `stake` on bet slot `betSlot` receives in a settled race, at the
// card's stored odds: nothing unless its horse won or its pair came first
// and second.
std::int64_t PaymentOn(const GameState& settled, int betSlot, int stake);

}  // namespace galop
