// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "RaceRecord.h"

namespace galop {

// What one race's stakes with true odds add to the luck figures. Within one
// kind of bet in one race at most one stake can pay (one winner, one
// first-and-second pair), so the variance of that kind's payment is
// E[X^2] - E[X]^2, with E[X^2] the sum of (stake x odds)^2 x hit rate. The
// races, and the win and pair payments within a race, are taken as
// independent; the last are not quite.
struct RaceLuck {
  int stakes = 0;
  double expected = 0.0;  // sum of stake x return per 10 / 10
  std::int64_t paid = 0;
  double variance = 0.0;
};
RaceLuck LuckOf(const RaceRecord& race);

// The figures of the races up to and including one race, of its game or of
// every game, kept on that race's row when it is written: the statistics
// then read one row, not every race.
struct RunningTotals {
  std::int64_t races = 0;
  std::int64_t bestCredit = 0;  // highest credit reached, before or after a race
  int payoutRun = 0;            // races in a row of one game, ending here, that paid
  int longestPayoutRun = 0;
  std::int64_t luckStakes = 0;
  double expected = 0.0;
  std::int64_t luckPaid = 0;
  double variance = 0.0;

  // The run of paying races of one game that `race`, its next, ends: one
  // more than this one's if it paid, none if it did not.
  int RunAfter(const RaceRecord& race) const { return race.payout > 0 ? payoutRun + 1 : 0; }

  // These totals with `race` added; `runEndingHere` is the run of paying
  // races in the race's game that the race ends (0 when it paid nothing).
  RunningTotals With(const RaceRecord& race, const RaceLuck& luck, int runEndingHere) const;
};

}  // namespace galop
