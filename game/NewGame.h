// SPDX-License-Identifier: MIT
#pragma once

#include "GameState.h"
#include "PanelTexts.h"
#include "RandomSource.h"

namespace galop {

// Whether starting over would throw something away: credit won or lost, or
// stakes on the table.
bool NewGameLosesProgress(const GameState& state);

// Starting over: the stakes are dropped, and the game begins again as at
// program start, with 100 credits and a fresh first card for race 1.
void StartNewGame(GameState& state, RandomSource& rnd, PanelTexts& panel);

}  // namespace galop
