// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "FastRandom.h"
#include "GameState.h"
#include "RandomSource.h"

namespace galop {

// A race card's ratings of horses 1..7 as drawn, before the start boost
// (entries 0 and 8 unused), the same layout as GameState::HorseRating.
using CardRatings = PerHorse<float>;

// How a race ended: every horse's place and the two horses that are paid on.
struct RaceOutcome {
  PerHorse<int> HorseRank{};  // 0 = first, horses 1..7
  int FirstHorse = 0;
  int SecondHorse = 0;
};

// The places the finish line hands out to horses standing at these final
// positions, without sweeping the line tick by tick. The line meets a test
// point v (floor of the float sum HorseX + 300, 151..13950) on tick
// 199 - floor((v + 149) / 300); places go by that tick, then by ascending test
// point within the tick's window, then by horse number. Horses beyond the
// first window (line key above 13950) are placed first, further right
// ahead, equal points by number, as the race run does.
RaceOutcome FinishingOrder(const PerHorse<float>& horseX);

// One number that orders line keys as the finish line places them: a lower
// number is placed earlier; equal line keys go by horse number.
std::int32_t PlacingKey(int lineKey);

// Runs one race of a card from its start: the rating boost, the 152 moving
// ticks with the race's own single-precision arithmetic, then the finish
// order. Takes exactly the numbers a race on screen takes, boost included,
// and the seven numbers of every standing tick 153..199 as well, so the same
// source gives the same places as the tick-by-tick race and is left at the
// same point.
RaceOutcome EvaluateRace(const CardRatings& ratings, RandomSource& rnd);

// The same race on the fast generator, for simulating races by the hundred
// thousand. The standing ticks' numbers move no horse and are not drawn.
RaceOutcome EvaluateRace(const CardRatings& ratings, FastRandom& rnd);

}  // namespace galop
