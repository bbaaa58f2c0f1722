// SPDX-License-Identifier: MIT
#include "BetWorth.h"

#include <cmath>

#include "BetSlots.h"

namespace galop {

namespace {

// Far beyond any card's figures; a larger one is a fault in the odds.
constexpr double kLargestFigure = 1e12;

bool Showable(double value) {
  return std::isfinite(value) && std::fabs(value) < kLargestFigure;
}

}  // namespace

std::optional<BetWorth> WorthOf(const TrueOdds& odds, int oddsSlot) {
  if (oddsSlot < 0 || oddsSlot > PairOddsSlot(kPairCount - 1)) return std::nullopt;
  const auto slot = static_cast<std::size_t>(oddsSlot);
  const double percent = 100.0 * odds.hitRate[slot];
  if (!Showable(percent) || !Showable(odds.returnPer10[slot]) || !Showable(odds.odds[slot]))
    return std::nullopt;
  return BetWorth{oddsSlot, odds.hitRate[slot], std::lround(odds.odds[slot]),
                  odds.returnPer10[slot]};
}

bool EveryBetHasWorth(const TrueOdds& odds) {
  for (int oddsSlot = 0; oddsSlot <= PairOddsSlot(kPairCount - 1); ++oddsSlot)
    if (!WorthOf(odds, oddsSlot)) return false;
  return true;
}

}  // namespace galop
