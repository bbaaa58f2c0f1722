// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "TrueOdds.h"

namespace galop {

// What one bet of a card is worth, as figures; the windows put them into
// words. A win bet pays its stored multiplier, one less than its label shows.
struct BetWorth {
  int oddsSlot = 0;          // 0..6 win on horse 1..7, 7..27 the pairs
  double hitRate = 0.0;      // share of races in which the bet is paid, 0..1
  long long pays = 0;        // credits paid per credit staked
  double returnPer10 = 0.0;  // credits returned on average per 10 staked
};

// The worth of the bet on odds slot `oddsSlot` (0..27). None for a slot
// without a bet, and when a figure of the bet is no number (only a fault in
// the odds gives that): the caller then says the card has no true odds,
// rather than show a made-up figure.
std::optional<BetWorth> WorthOf(const TrueOdds& odds, int oddsSlot);

// Every bet of the card has figures that can be shown.
bool EveryBetHasWorth(const TrueOdds& odds);

}  // namespace galop
