// SPDX-License-Identifier: MIT
#include "RaceTicks.h"

#include <optional>

#include "RaceSteps.h"
#include "Settlement.h"

namespace galop {

namespace {

// The end of a race; returns PlayerWon.
bool EndRace(GameState& state, RaceView& view, PanelTexts& panel) {
  view.StopRaceTimer();
  view.StopSound();
  view.DrawPlaces(state);
  const bool playerWon = SettleRace(state, panel);
  view.DrawBanner(playerWon);
  view.ArmReturnTimer();
  return playerWon;
}

// One tick; PlayerWon when this tick ended the race, nothing otherwise.
std::optional<bool> Tick(GameState& state, RandomSource& rnd, RaceView& view, PanelTexts& panel) {
  std::optional<bool> playerWon;
  if (IsRaceOver(state)) return playerWon;
  BeginTick(state);
  if (IsEndTick(state)) playerWon = EndRace(state, view, panel);
  // The end tick goes on like every other: the horses are drawn once more.
  AdvanceRace(state);
  view.EraseHorses(state);
  MoveHorses(state, rnd);
  view.DrawHorsesAndStrips(state);
  return playerWon;
}

}  // namespace

void StartRace(GameState& state, RandomSource& rnd) {
  for (int h = 1; h <= kHorses; ++h) state.HorseX[h] = kStartX;
  state.RaceTick = 0;
  state.NextRank = 0;
  // The odds stay as drawn, so a boosted horse runs better than its odds say.
  BoostRatings(state.HorseRating, rnd);
}

bool RunRaceTick(GameState& state, RandomSource& rnd, RaceView& view, PanelTexts& panel) {
  return Tick(state, rnd, view, panel).has_value();
}

bool RunRace(GameState& state, RandomSource& rnd, RaceView& view, PanelTexts& panel) {
  while (!IsRaceOver(state))
    if (const std::optional<bool> playerWon = Tick(state, rnd, view, panel)) return *playerWon;
  return false;
}

bool IsRaceOver(const GameState& state) {
  return state.RaceTick >= kEndTick;
}

}  // namespace galop
