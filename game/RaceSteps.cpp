// SPDX-License-Identifier: MIT
#include "RaceSteps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace galop {

namespace {

void Freeze(GameState& state) {
  if (state.RaceTick <= kLastMovingTick) return;
  for (int i = 1; i <= kHorses; ++i) state.HorseRating[i] = 0.0f;
}

void Place(GameState& state, int horse) {
  state.HorseRank[horse] = state.NextRank;
  state.NextRank = state.NextRank + 1;
}

// A horse beyond the first window would never be met by the line and keep
// the card's place 0 beside the real winner. Such horses are placed first,
// on the first finish tick: further right ahead, equal points by number.
void PlaceBeyondFirstWindow(GameState& state, const PerHorse<int>& point) {
  std::array<int, kHorses> beyond{};
  int count = 0;
  for (int j = 1; j <= kHorses; ++j)
    if (point[j] > kFirstWindowTop) beyond[count++] = j;
  std::stable_sort(beyond.begin(), beyond.begin() + count,
                   [&](int a, int b) { return point[a] > point[b]; });
  for (int n = 0; n < count; ++n) Place(state, beyond[n]);
}

// The line sweeps right to left; within its window the scan runs
// upward, so in one band the horse further left is placed first.
void FinishScan(GameState& state) {
  if (state.RaceTick <= kLastMovingTick) return;
  state.FinishLineX = FinishLineAt(state.RaceTick);
  PerHorse<int> point{};
  for (int j = 1; j <= kHorses; ++j) point[j] = FinishLineKey(state.HorseX[j]);
  if (state.RaceTick == kFirstFinishTick) PlaceBeyondFirstWindow(state, point);
  for (int k = state.FinishLineX - kScanHalfBelow; k <= state.FinishLineX + kScanHalfAbove; ++k)
    for (int j = 1; j <= kHorses; ++j)
      if (k == point[j]) Place(state, j);
}

void StepFrame(GameState& state) {
  state.RunFrame = state.RunFrame + 1;
  if (state.RunFrame > 2) state.RunFrame = 0;
}

}  // namespace

void BeginTick(GameState& state) {
  state.RaceTick = state.RaceTick + 1;
}

bool IsEndTick(const GameState& state) {
  return state.RaceTick > kEndTick - 1;
}

void AdvanceRace(GameState& state) {
  Freeze(state);
  FinishScan(state);
  StepFrame(state);
}

void MoveHorses(GameState& state, RandomSource& rnd) {
  StepHorses(state.HorseX, state.HorseRating, rnd);
}

int FinishLineKey(float horseX) {
  const float sum = horseX + 300.0f;
  return static_cast<int>(std::floor(sum));
}

}  // namespace galop
