// SPDX-License-Identifier: MIT
#pragma once

#include "GameState.h"
#include "RandomSource.h"

namespace galop {

// The steps one race tick is made of, each on its own; RaceTicks.h runs them
// in the tick's order.

// RaceTick + 1.
void BeginTick(GameState& state);

// True on the tick that settles the race (RaceTick > 198).
bool IsEndTick(const GameState& state);

// Freeze after tick 152, finish scan, animation frame step.
void AdvanceRace(GameState& state);

// Seven draws, one per horse, every tick of the race.
void MoveHorses(GameState& state, RandomSource& rnd);

// The horse's place key on the finish line, the figure the sweeping line
// places it by: floor of the float sum HorseX + 300.
int FinishLineKey(float horseX);

// The finish line sweeps the field right to left, 300 units a tick, from
// 13800 on the first finish tick to 0 on the end tick; on each tick it
// places the horses whose line key lies in its window.
inline constexpr int kFirstFinishTick = kLastMovingTick + 1;  // 153
inline constexpr int kLineStep = 300;                         // units the line moves a tick
inline constexpr int kScanHalfBelow = 149;                    // window FinishLineX-149 ..
inline constexpr int kScanHalfAbove = 150;                    //        .. FinishLineX+150

constexpr int FinishLineAt(int raceTick) {
  return kLineStep * (45 - (raceTick - 154));
}

// The highest line key the line meets: the top of the first finish tick's window.
inline constexpr int kFirstWindowTop = FinishLineAt(kFirstFinishTick) + kScanHalfAbove;  // 13950

// The finish tick whose window holds a line key of 151..kFirstWindowTop.
constexpr int TickThatMeets(int lineKey) {
  return kEndTick - (lineKey + kScanHalfBelow) / kLineStep;
}

// The start boost: Int(Rnd x 5) + 8 + 1 passes, each raising one random
// horse's rating by 1 (1 + (n + 1) draws).
inline constexpr int kBoostCountChoices = 5;   // Int(Rnd x 5) ..
inline constexpr int kBoostLastPassLeast = 8;  //              .. + 8: the last pass's number
inline constexpr int kFewestBoostPasses = kBoostLastPassLeast + 1;                 // 9
inline constexpr int kMostBoostPasses = kBoostLastPassLeast + kBoostCountChoices;  // 13

template <class Source>
void BoostRatings(PerHorse<float>& rating, Source& rnd) {
  const int n = DrawBelow(rnd, kBoostCountChoices) + kBoostLastPassLeast;
  for (int k = 0; k <= n; ++k) {
    const int h = DrawBelow(rnd, kHorses) + 1;
    rating[h] = rating[h] + 1.0f;
  }
}

// The move step of horses 1..7, one draw each in horse order. Kept in float
// step by step, draw times rating, times 10, added to the position: the
// positions, and so the places, depend on single-precision rounding.
template <class Source>
void StepHorses(PerHorse<float>& x, const PerHorse<float>& rating, Source& rnd) {
  for (int i = 1; i <= kHorses; ++i) {
    const float r = rnd.Rnd();
    const float scaled = r * rating[i];
    const float step = scaled * 10.0f;
    x[i] = x[i] + step;
  }
}

}  // namespace galop
