#pragma once

#include <optional>
#include <string>

#include "TrueOdds.h"

namespace galop {

// Shown on a bet while its card's races are still being run.
inline constexpr const char* kTrueOddsComputing = "computing…";
// Shown on every bet of a card whose figures cannot be written out.
inline constexpr const char* kTrueOddsUnavailable = "true odds not available for this card";

// The tooltip of the bet on odds slot `oddsSlot` (0..27), UTF-8, such as
// "Win 3 — finishes first in 41.23 % of races (±0.09 point, 99 %); pays 4
// per credit; returns 16.49 per 10 staked" or "Pair 2-5 — 3.12 % of races
// (±0.03 point, 99 %); returns 4.68 per 10 staked".
// A win bet pays its stored multiplier, one less than its label shows.
// Empty for a slot without a bet. None when a figure of the bet is not a
// number that can be written out: the caller shows kTrueOddsUnavailable and
// says why, rather than show a made-up figure.
std::optional<std::string> TrueOddsTooltip(const TrueOdds& odds, int oddsSlot);

}  // namespace galop
