#pragma once

#include <string>

#include "TrueOdds.h"

namespace galop {

// Shown on a bet while its card's races are still being run.
inline constexpr const char* kTrueOddsComputing = "computing…";

// The tooltip of the bet on odds slot `oddsSlot` (0..27), UTF-8, such as
// "Win 3 — finishes first in 41.2 % of races; pays 4 per credit; returns 8.2
// per 10 staked" or "Pair 2-5 — 3.1 % of races; returns 4.7 per 10 staked".
// A win bet pays its stored multiplier, one less than its label shows.
// Empty for a slot without a bet.
std::string TrueOddsTooltip(const TrueOdds& odds, int oddsSlot);

}  // namespace galop
