#pragma once

#include <cstdint>
#include <functional>

#include "GameState.h"

namespace galop {

// Called after each single payment with the new credit.
using CreditChanged = std::function<void(std::int64_t credit)>;

// Finds the first and second horse, pays win and pair stakes at the stored
// odds; returns PlayerWon (true when at least one stake was paid).
bool SettleRace(GameState& state, const CreditChanged& creditChanged);

}  // namespace galop
