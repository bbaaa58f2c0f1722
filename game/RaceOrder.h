// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "GameState.h"

namespace galop {

// The horses from first to last, by number.
using HorseOrder = std::array<int, kHorses>;

// Where the horses stand now: furthest on first; level horses in number order.
HorseOrder RunningOrder(const GameState& state);

// The places the finish handed out, first place first. Only a settled race
// has them all.
HorseOrder FinishingOrder(const GameState& state);

// The moving ticks on which the running order is worth telling: at a third,
// two thirds and the end of the run, before the finish line sweeps the field.
inline constexpr std::array<int, 3> kRunningOrderTicks{kLastMovingTick / 3, 2 * kLastMovingTick / 3,
                                                       kLastMovingTick};

}  // namespace galop
