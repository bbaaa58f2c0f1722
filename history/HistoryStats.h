// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "RaceRecord.h"

namespace galop {

class HistoryStore;

// Stakes of one kind taken together: how often they paid and what they
// returned per 10 staked, comparable with the true odds' "return per 10".
struct BetGroup {
  std::int64_t stakes = 0;
  std::int64_t hits = 0;
  std::int64_t staked = 0;
  std::int64_t paid = 0;
  double HitRate() const {
    return stakes ? static_cast<double>(hits) / static_cast<double>(stakes) : 0.0;
  }
  double ReturnPer10() const {
    return staked ? 10.0 * static_cast<double>(paid) / static_cast<double>(staked) : 0.0;
  }
};

// How what was paid stands against what the stakes were worth: above the
// 95 % band, below it, or within it.
enum class Luck { AsExpected, Lucky, Unlucky };

// What was paid against what the stakes were worth. Only stakes whose true
// odds were ready when the race started count here, on both sides.
struct LuckFigures {
  std::int64_t stakes = 0;  // stakes with true odds
  double expected = 0.0;    // sum of stake x return per 10 / 10
  std::int64_t paid = 0;    // what those stakes paid
  double band95 = 0.0;      // half-width of the 95 % band around expected
  double Difference() const { return static_cast<double>(paid) - expected; }
  Luck Verdict() const;
};

struct HistoryFigures {
  std::int64_t races = 0;
  std::int64_t staked = 0;
  std::int64_t paid = 0;
  std::int64_t Net() const { return paid - staked; }
  std::int64_t bestCredit = 0;  // highest credit reached, before or after a race
  int longestPayoutRun = 0;     // most races in a row, in one game, that paid something
  BetGroup win;
  BetGroup pair;
  std::map<int, BetGroup> byPrintedOdds;  // keyed by the number on the bet's odds label
  LuckFigures luck;
};

// Figures of every race kept, or of one game's races, from the totals kept as
// each race is written, so that a long history is read in a moment. A
// disabled store has none.
HistoryFigures ReadFigures(HistoryStore& store);
HistoryFigures ReadFigures(HistoryStore& store, const std::string& gameId);

// Running totals race by race, for the charts: at most `maxPoints` of them,
// evenly spread, always with the last race.
struct RunningPoint {
  std::int64_t race = 0;    // 1-based index among the races taken
  std::int64_t credit = 0;  // credit after the race
  std::int64_t paid = 0;    // cumulative paid (stakes with true odds)
  double expected = 0.0;    // cumulative expected (same stakes)
};
// Credit after each race of one game; the point at race 0 is the credit its
// first card was drawn with.
std::vector<RunningPoint> ReadCreditCurve(HistoryStore& store, const std::string& gameId,
                                          int maxPoints);
// Paid against expected, cumulative over every race kept.
std::vector<RunningPoint> ReadReturnCurve(HistoryStore& store, int maxPoints);

}  // namespace galop
