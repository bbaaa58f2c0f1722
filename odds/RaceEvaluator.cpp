// SPDX-License-Identifier: MIT
#include "RaceEvaluator.h"

#include <cstdint>

#include "GameState.h"
#include "RaceSteps.h"

namespace galop {

namespace {

constexpr int kStandingDraws = (kEndTick - kLastMovingTick) * kHorses;  // 329

// The start boost, then the moving ticks; returns the final positions.
template <class Source>
PerHorse<float> RunToStandstill(const CardRatings& card, Source& rnd) {
  PerHorse<float> rating = card;
  BoostRatings(rating, rnd);
  PerHorse<float> x{};
  for (int h = 1; h <= kHorses; ++h) x[h] = kStartX;
  for (int tick = 1; tick <= kLastMovingTick; ++tick) StepHorses(x, rating, rnd);
  return x;
}

}  // namespace

std::int32_t PlacingKey(int lineKey) {
  if (lineKey > kFirstWindowTop) return -lineKey;   // placed before any window
  return TickThatMeets(lineKey) * 16384 + lineKey;  // line keys of a window are below 16384
}

RaceOutcome FinishingOrder(const PerHorse<float>& horseX) {
  PerHorse<std::int32_t> key{};
  for (int j = 1; j <= kHorses; ++j) key[j] = PlacingKey(FinishLineKey(horseX[j]));

  RaceOutcome outcome;
  for (int j = 1; j <= kHorses; ++j) {
    int place = 0;
    for (int i = 1; i <= kHorses; ++i)
      if (key[i] < key[j] || (key[i] == key[j] && i < j)) ++place;
    outcome.HorseRank[j] = place;
    if (place == 0) outcome.FirstHorse = j;
    if (place == 1) outcome.SecondHorse = j;
  }
  return outcome;
}

RaceOutcome EvaluateRace(const CardRatings& ratings, RandomSource& rnd) {
  const PerHorse<float> x = RunToStandstill(ratings, rnd);
  for (int d = 0; d < kStandingDraws; ++d) rnd.Rnd();
  return FinishingOrder(x);
}

RaceOutcome EvaluateRace(const CardRatings& ratings, FastRandom& rnd) {
  return FinishingOrder(RunToStandstill(ratings, rnd));
}

}  // namespace galop
