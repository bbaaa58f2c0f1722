#pragma once

#include "GameState.h"
#include "RandomSource.h"

namespace galop {

// One race tick, in order (the screen interleaves its drawing):
//   BeginTick -> [EndRace when IsEndTick] -> AdvanceRace -> erase -> MoveHorses -> draw

// RaceTick + 1.
void BeginTick(GameState& state);

// True on the tick that settles the race (RaceTick > 198).
bool IsEndTick(const GameState& state);

// Freeze after tick 152, finish scan, animation frame step.
void AdvanceRace(GameState& state);

// Seven draws, one per horse, every tick of the race.
void MoveHorses(GameState& state, RandomSource& rnd);

// The place a horse's position earns: floor of the float sum HorseX + 300.
int TestPoint(float horseX);

}  // namespace galop
