// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "GameState.h"

namespace galop {

// One stake of a settled race, with what the player could see of its worth
// when the race started.
struct StakeRecord {
  int betSlot = 0;             // 0..6 win on horse 1..7, 8..28 the pairs
  int stake = 0;               // credits staked, 10..100
  bool trueOddsReady = false;  // false: the card's figures were still computing
  double hitRate = 0.0;        // share of races in which the bet pays (when ready)
  double returnPer10 = 0.0;    // expected payment per 10 staked (when ready)
  std::int64_t paid = 0;       // what the bet paid; the stake itself is never returned
};

// One settled race. Credit before is the credit the card was drawn with,
// before any stake; after is that less the stakes plus the payout.
struct RaceRecord {
  std::int64_t id = 0;          // row id in the history, 0 until stored
  std::int64_t playedAtMs = 0;  // UTC, milliseconds since 1970
  std::string gameId;           // one per game: program start or New game
  int raceNumber = 0;
  std::uint64_t seed = 0;                  // the card's seed: the card and its race follow from it
  std::array<int, kHorses> ratings{};      // horse 1..7
  std::array<int, kOddsSlots - 1> odds{};  // stored multipliers per odds slot 0..27
  std::array<int, kHorses> places{};       // horse 1..7: 0 first, 1 second, ...
  std::vector<StakeRecord> stakes;
  std::int64_t payout = 0;
  std::int64_t creditBefore = 0;
  std::int64_t creditAfter = 0;

  std::int64_t Staked() const {
    std::int64_t sum = 0;
    for (const StakeRecord& s : stakes) sum += s.stake;
    return sum;
  }
};

}  // namespace galop
