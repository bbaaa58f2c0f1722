#pragma once

#include <QString>
#include <cstdint>

namespace galop::bench {

// The true odds of one card to the game's precision, against the scalar
// race evaluator the game used before the lanes, all in one run.
struct TrueOddsSpeed {
  double cardMs = 0.0;             // one card to ±0.1 point (99 %), all cores, median
  std::uint64_t cardRaces = 0;     // the races that took
  double cardHalfWidth = 0.0;      // the widest 99 % half-width reached, as a share
  double lanesPerCore = 0.0;       // races per second on one core
  double scalarPerCore = 0.0;      // the same of the scalar evaluator
  double simMs = 0.0;              // galop-sim --card, process start included, median
  double scalarPrecisionMs = 0.0;  // the scalar evaluator's 1.66 M races on all cores
};

// `simProgram` is galop-sim; `runs` runs of each timed figure.
TrueOddsSpeed MeasureTrueOddsSpeed(const QString& simProgram, int runs);

}  // namespace galop::bench
