// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <stop_token>

#include "GameState.h"
#include "RaceEvaluator.h"

namespace galop {

// What the 28 bets of one race card are really worth: computed (ExactOdds.h),
// or counted from many runs of the card's race (SimulateTrueOdds below, kept
// as the independent check and for galop-sim --card --races). Indexed by odds
// slot (0..6 win on horse 1..7, 7..27 the pairs), the index of the bet's
// odds label.
struct TrueOdds {
  std::uint64_t races = 0;                   // races run; 0 for computed figures
  bool complete = false;                     // false when stopped before the last race
  std::array<float, kOddsSlots> odds{};      // the card's stored multipliers, as paid
  std::array<double, kOddsSlots> hitRate{};  // share of races in which the bet is paid
  // Expected payment per 10 credits staked: 10 x odds x hit rate. The stake
  // itself is never returned, so below 10 the bet loses money on average.
  std::array<double, kOddsSlots> returnPer10{};
  // Half the width of each hit rate's 99 % confidence interval: the true
  // rate lies within hitRate ± this in 99 of 100 cards. The widest of them.
  std::array<double, kOddsSlots> halfWidth99{};
  double worstHalfWidth99 = 0.0;
};

// The precision counted races aim at by default: every bet's hit rate to
// ±0.1 percentage point, 99 %.
inline constexpr double kTrueOddsHalfWidth99 = 0.001;
// The most races run for a card by default: more than a bet with a hit rate
// of one half needs for that precision (1.66 million).
inline constexpr std::uint64_t kTrueOddsBudget = 3'000'000;

// How the races are run. Both run the game's own race arithmetic; the vector
// engine runs groups of four races in each of eight lanes (RaceLanes.h).
enum class TrueOddsEngine { kVector, kScalar };

struct TrueOddsSettings {
  std::uint64_t races = kTrueOddsBudget;  // the most races run
  std::uint64_t seed = 1;                 // same seed and races: same numbers, any thread count
  unsigned threads = 0;                   // 0: one per core
  // Stop as soon as every bet's 99 % half-width is at most this; 0 runs
  // every race of the budget.
  double halfWidth99 = kTrueOddsHalfWidth99;
  TrueOddsEngine engine = TrueOddsEngine::kVector;
};

// The card's ratings and stored odds as a race card leaves them in the state.
struct RaceCardOdds {
  CardRatings HorseRating{};
  std::array<float, kOddsSlots> Odds{};
};
RaceCardOdds CardOf(const GameState& state);

// Runs the card's race on background threads until every bet is known to
// settings.halfWidth99, or settings.races races have run, and waits for
// them. The races are run in rounds, and whether to stop is decided on
// whole rounds only, so the same settings give the same figures on any
// thread count and CPU. Stops early when `stop` is requested; the result
// then covers the races run so far and is not complete.
TrueOdds SimulateTrueOdds(const RaceCardOdds& card, const TrueOddsSettings& settings,
                          std::stop_token stop = {});

}  // namespace galop
