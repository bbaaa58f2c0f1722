// SPDX-License-Identifier: MIT
#include "HistoryStats.h"

#include <algorithm>
#include <cmath>

#include "BetSlots.h"
#include "HistoryStore.h"

namespace galop {

namespace {

// The figures are kept up to date as each race is written: the last race's
// running totals and the stakes' totals by kind and printed odds.
HistoryFigures Read(HistoryStore& store, const std::string* gameId) {
  HistoryFigures f;
  const HistoryStore::KeptFigures kept = store.ReadKeptFigures(gameId);
  const RunningTotals& totals = kept.totals;
  f.races = totals.races;
  f.bestCredit = totals.bestCredit;
  f.longestPayoutRun = totals.longestPayoutRun;
  f.luck.stakes = totals.luckStakes;
  f.luck.expected = totals.expected;
  f.luck.paid = totals.luckPaid;
  f.luck.band95 = 1.96 * std::sqrt(totals.variance);
  for (const HistoryStore::BetTotalRow& row : kept.bets) {
    for (BetGroup* into : {row.win ? &f.win : &f.pair, &f.byPrintedOdds[row.printedOdds]}) {
      into->stakes += row.stakes;
      into->hits += row.hits;
      into->staked += row.staked;
      into->paid += row.paid;
    }
    f.staked += row.staked;
    f.paid += row.paid;
  }
  return f;
}

}  // namespace

Luck LuckFigures::Verdict() const {
  if (Difference() > band95) return Luck::Lucky;
  if (Difference() < -band95) return Luck::Unlucky;
  return Luck::AsExpected;
}

HistoryFigures ReadFigures(HistoryStore& store) {
  return Read(store, nullptr);
}

HistoryFigures ReadFigures(HistoryStore& store, const std::string& gameId) {
  return Read(store, &gameId);
}

std::vector<RunningPoint> ReadCreditCurve(HistoryStore& store, const std::string& gameId,
                                          int maxPoints) {
  std::vector<RunningPoint> points;
  for (const HistoryStore::CurveRow& row : store.ReadGameCurve(gameId, maxPoints)) {
    // The game's first card was drawn with the credit before its first race.
    if (row.n == 1) points.push_back({0, row.creditBefore, 0, 0.0});
    points.push_back({row.n, row.creditAfter, 0, 0.0});
  }
  return points;
}

std::vector<RunningPoint> ReadReturnCurve(HistoryStore& store, int maxPoints) {
  std::vector<RunningPoint> points;
  for (const HistoryStore::CurveRow& row : store.ReadAllCurve(maxPoints))
    points.push_back({row.n, 0, row.luckPaid, row.expected});
  return points;
}

}  // namespace galop
