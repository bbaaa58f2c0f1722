#include "HeadlessRace.h"

#include "RaceRun.h"

namespace galop {

namespace {

bool RunTick(GameState& state, RandomSource& rnd, const CreditChanged& creditChanged,
             bool& playerWon) {
  if (state.RaceTick >= kEndTick) return true;
  BeginTick(state);
  const bool endTick = IsEndTick(state);
  if (endTick) playerWon = SettleRace(state, creditChanged);
  AdvanceRace(state);
  MoveHorses(state, rnd);
  return endTick;
}

}  // namespace

bool RunHeadlessTick(GameState& state, RandomSource& rnd, const CreditChanged& creditChanged) {
  bool playerWon = false;
  return RunTick(state, rnd, creditChanged, playerWon);
}

bool RunHeadlessRace(GameState& state, RandomSource& rnd, const CreditChanged& creditChanged) {
  bool playerWon = false;
  while (!RunTick(state, rnd, creditChanged, playerWon)) {
  }
  return playerWon;
}

}  // namespace galop
