// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <cstdint>

namespace galop::bench {

// One card's true odds computed exactly, against the sampling engine the
// game used before (its races run to the game's old precision, ±0.1 point
// at 99 %), all in one run.
struct TrueOddsSpeed {
  double firstExactMs = 0.0;       // a program's first card: the line-key tables included
  double exactMs = 0.0;            // one card, all cores, median
  double exactOneCoreMs = 0.0;     // the same on one core
  double sampledMs = 0.0;          // the sampling engine to ±0.1 point, all cores, median
  std::uint64_t sampledRaces = 0;  // the races that took
  double lanesPerCore = 0.0;       // the sampling engine's races per second on one core
  double scalarPerCore = 0.0;      // the same of the scalar race evaluator
  double simExactMs = 0.0;         // galop-sim --card, process start included, median
  double simSampledMs = 0.0;       // galop-sim --card --races (as many races), the same
};

// `simProgram` is galop-sim; `runs` runs of each timed figure.
TrueOddsSpeed MeasureTrueOddsSpeed(const QString& simProgram, int runs);

}  // namespace galop::bench
