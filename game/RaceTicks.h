// SPDX-License-Identifier: MIT
#pragma once

#include "GameState.h"
#include "PanelTexts.h"
#include "RandomSource.h"

namespace galop {

// A race as a whole: started, then run tick by tick in the rules' order
// against a view. The steps a tick is made of are in RaceSteps.h.

// What a race shows and sets going besides the game state. The race screen
// implements it; a race run without a screen uses HeadlessView, and tests
// record the calls to check their order.
class RaceView {
 public:
  virtual ~RaceView() = default;
  virtual void StopRaceTimer() = 0;
  virtual void StopSound() = 0;
  // The black square over every horse where it stands, before the move.
  virtual void EraseHorses(const GameState& state) = 0;
  // Every horse where it stands now, then the two track strips.
  virtual void DrawHorsesAndStrips(const GameState& state) = 0;
  // Each horse's finishing place beside it.
  virtual void DrawPlaces(const GameState& state) = 0;
  virtual void DrawBanner(bool playerWon) = 0;
  virtual void ArmReturnTimer() = 0;
};

// A race that nobody watches: nothing to draw, no timers, no sound.
class HeadlessView final : public RaceView {
 public:
  void StopRaceTimer() override {}
  void StopSound() override {}
  void EraseHorses(const GameState&) override {}
  void DrawHorsesAndStrips(const GameState&) override {}
  void DrawPlaces(const GameState&) override {}
  void DrawBanner(bool) override {}
  void ArmReturnTimer() override {}
};

// The race-start state steps: horses at the start, counters reset, then the
// random rating boost (1 + (n + 1) draws, no reseed).
void StartRace(GameState& state, RandomSource& rnd);

// One tick of the race, in order:
//   1. RaceTick + 1;
//   2. on the end tick, the end step: stop the race timer and the sound,
//      draw the places, settle (the credit label shows each payment), draw
//      the banner, arm the return timer;
//   3. AdvanceRace; 4. erase the horses; 5. MoveHorses; 6. draw the horses
//      and the strips.
// Returns true when this tick ended the race. A race already over is left
// alone, so a tick that comes late never settles a race twice.
bool RunRaceTick(GameState& state, RandomSource& rnd, RaceView& view, PanelTexts& panel);

// Runs the remaining ticks of a started race; returns PlayerWon.
bool RunRace(GameState& state, RandomSource& rnd, RaceView& view, PanelTexts& panel);

bool IsRaceOver(const GameState& state);

}  // namespace galop
