// SPDX-License-Identifier: MIT
#include "RunningTotals.h"

#include <algorithm>

#include "BetSlots.h"

namespace galop {

RaceLuck LuckOf(const RaceRecord& race) {
  struct Kind {
    double mean = 0.0;
    double square = 0.0;
  };
  Kind win;
  Kind pair;
  RaceLuck luck;
  for (const StakeRecord& s : race.stakes) {
    if (!s.trueOddsReady) continue;
    const std::int64_t payment = std::int64_t{s.stake} * OddsMultiplier(race.odds, s.betSlot);
    Kind& kind = KindOfBetSlot(s.betSlot) == BetKind::Win ? win : pair;
    kind.mean += static_cast<double>(s.stake) * s.returnPer10 / 10.0;
    kind.square += static_cast<double>(payment * payment) * s.hitRate;
    ++luck.stakes;
    luck.paid += s.paid;
  }
  for (const Kind& kind : {win, pair}) {
    luck.expected += kind.mean;
    luck.variance += std::max(0.0, kind.square - kind.mean * kind.mean);
  }
  return luck;
}

RunningTotals RunningTotals::With(const RaceRecord& race, const RaceLuck& luck,
                                  int runEndingHere) const {
  RunningTotals next = *this;
  ++next.races;
  const std::int64_t top = std::max(race.creditBefore, race.creditAfter);
  next.bestCredit = races == 0 ? top : std::max(bestCredit, top);
  next.payoutRun = runEndingHere;
  next.longestPayoutRun = std::max(longestPayoutRun, runEndingHere);
  next.luckStakes += luck.stakes;
  next.expected += luck.expected;
  next.luckPaid += luck.paid;
  next.variance += luck.variance;
  return next;
}

}  // namespace galop
