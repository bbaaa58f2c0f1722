#include "HistoryStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Slots.h"

namespace galop {

namespace {

void Add(BetGroup& group, const StakeRecord& s) {
  group.stakes += 1;
  group.hits += s.paid > 0 ? 1 : 0;
  group.staked += s.stake;
  group.paid += s.paid;
}

// A race's stakes with true odds, for the luck figures. Within one kind of
// bet at most one stake can pay (one winner, one first-and-second pair), so
// the variance of that kind's payment is E[X^2] - E[X]^2 with E[X^2] the sum
// of (stake x odds)^2 x hit rate. The win and pair payments are taken as
// independent of each other, which they are not quite.
// Returns the variance of the race's payment.
double AddLuck(LuckFigures& luck, const RaceRecord& race) {
  double mean[2] = {0.0, 0.0};
  double meanSquare[2] = {0.0, 0.0};
  for (const StakeRecord& s : race.stakes) {
    if (!s.trueOddsReady || !IsBetSlot(s.betSlot)) continue;
    const int kind = s.betSlot < kHorses ? 0 : 1;
    const double odds = race.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(s.betSlot))];
    const double pays = s.stake * odds;
    mean[kind] += s.stake * s.returnPer10 / 10.0;
    meanSquare[kind] += pays * pays * s.hitRate;
    luck.stakes += 1;
    luck.paid += s.paid;
  }
  double variance = 0.0;
  for (int kind = 0; kind < 2; ++kind) {
    luck.expected += mean[kind];
    variance += std::max(0.0, meanSquare[kind] - mean[kind] * mean[kind]);
  }
  return variance;
}

HistoryFigures Compute(const std::vector<RaceRecord>& races, const std::string* gameId) {
  HistoryFigures f;
  double variance = 0.0;
  int run = 0;
  const std::string* runGame = nullptr;
  for (const RaceRecord& race : races) {
    if (gameId && race.gameId != *gameId) continue;
    f.races += 1;
    f.bestCredit = std::max({f.bestCredit, race.creditBefore, race.creditAfter});
    if (!runGame || *runGame != race.gameId) run = 0;
    runGame = &race.gameId;
    run = race.payout > 0 ? run + 1 : 0;
    f.longestPayoutRun = std::max(f.longestPayoutRun, run);
    for (const StakeRecord& s : race.stakes) {
      f.staked += s.stake;
      f.paid += s.paid;
      Add(s.betSlot < kHorses ? f.win : f.pair, s);
      Add(f.byPrintedOdds[PrintedOdds(race, s.betSlot)], s);
    }
    variance += AddLuck(f.luck, race);
  }
  f.luck.band95 = 1.96 * std::sqrt(variance);
  return f;
}

std::string Whole(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace

Luck LuckFigures::Verdict() const {
  if (Difference() > band95) return Luck::Lucky;
  if (Difference() < -band95) return Luck::Unlucky;
  return Luck::AsExpected;
}

int PrintedOdds(const RaceRecord& race, int betSlot) {
  if (!IsBetSlot(betSlot)) return 0;
  const int odds = race.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(betSlot))];
  return betSlot < kHorses ? odds + 1 : odds;
}

HistoryFigures ComputeFigures(const std::vector<RaceRecord>& races) {
  return Compute(races, nullptr);
}

HistoryFigures ComputeFigures(const std::vector<RaceRecord>& races, const std::string& gameId) {
  return Compute(races, &gameId);
}

std::string LuckSentence(const LuckFigures& luck) {
  if (luck.stakes == 0) return "No stakes with true odds yet: nothing to compare.";
  const std::string figures = "paid " + std::to_string(luck.paid) + " against " +
                              Whole(luck.expected) + " expected, a difference of " +
                              (luck.Difference() >= 0 ? "+" : "") + Whole(luck.Difference()) +
                              " (95 % band ±" + Whole(luck.band95) + ")";
  switch (luck.Verdict()) {
    case Luck::Lucky:
      return "Lucky: " + figures + ". More than chance alone would usually give.";
    case Luck::Unlucky:
      return "Unlucky: " + figures + ". Less than chance alone would usually give.";
    case Luck::AsExpected:
      break;
  }
  return "About as expected: " + figures + ". Within what chance alone gives.";
}

std::vector<RunningPoint> RunningTotals(const std::vector<RaceRecord>& races,
                                        const std::string& gameId) {
  std::vector<RunningPoint> points;
  RunningPoint p;
  for (const RaceRecord& race : races) {
    if (race.gameId != gameId) continue;
    LuckFigures one;
    AddLuck(one, race);
    p.race += 1;
    p.credit = race.creditAfter;
    p.paid += one.paid;
    p.expected += one.expected;
    points.push_back(p);
  }
  return points;
}

}  // namespace galop
