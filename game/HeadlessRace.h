#pragma once

#include "GameState.h"
#include "RandomSource.h"
#include "Settlement.h"

namespace galop {

// A race tick with nothing drawn, in the order the race screen runs it:
// RaceTick + 1, settlement on the end tick, AdvanceRace, MoveHorses.
// Returns true when this tick settled the race (the race is over). A race
// that is already over is left alone and true is returned, so a race is
// never settled twice.
bool RunHeadlessTick(GameState& state, RandomSource& rnd, const CreditChanged& creditChanged);

// Runs the ticks of a started race to its end; returns PlayerWon.
bool RunHeadlessRace(GameState& state, RandomSource& rnd, const CreditChanged& creditChanged);

}  // namespace galop
