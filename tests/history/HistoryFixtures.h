// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "BetSlots.h"
#include "RaceRecord.h"

namespace galop::test {

// A settled race on a fixed card (ratings 2..8 for horses 1..7), horse
// `first` first and `second` second, with the given stakes; each stake's
// payment follows the card's odds.
inline RaceRecord MakeRace(const std::string& game, int number, std::int64_t creditBefore,
                           int first, int second, std::vector<StakeRecord> stakes) {
  RaceRecord r;
  r.playedAtMs = 1700000000000 + number * 60000;
  r.gameId = game;
  r.raceNumber = number;
  r.seed = 0xF00DF00DCAFEull + static_cast<std::uint64_t>(number);
  for (int h = 0; h < kHorses; ++h) r.ratings[static_cast<std::size_t>(h)] = h + 2;
  for (int h = 0; h < kHorses; ++h)
    r.odds[static_cast<std::size_t>(h)] = 10 - r.ratings[static_cast<std::size_t>(h)];
  for (int k = 0; k < kPairCount; ++k)
    r.odds[static_cast<std::size_t>(PairOddsSlot(k))] =
        20 -
        (kPairs[static_cast<std::size_t>(k)].a + 1 + kPairs[static_cast<std::size_t>(k)].b + 1);
  int place = 2;
  for (int h = 1; h <= kHorses; ++h)
    r.places[static_cast<std::size_t>(h - 1)] = h == first ? 0 : h == second ? 1 : place++;
  for (StakeRecord& s : stakes) {
    bool pays = false;
    if (KindOfBetSlot(s.betSlot) == BetKind::Win) {
      pays = HorseOfWinBetSlot(s.betSlot) == first;
    } else {
      const HorsePair& p = HorsesOfPairBetSlot(s.betSlot);
      pays = (p.a == first && p.b == second) || (p.a == second && p.b == first);
    }
    s.paid = pays ? std::int64_t{s.stake} *
                        r.odds[static_cast<std::size_t>(OddsSlotOfBetSlot(s.betSlot))]
                  : 0;
    r.payout += s.paid;
  }
  r.stakes = std::move(stakes);
  r.creditBefore = creditBefore;
  r.creditAfter = creditBefore - r.Staked() + r.payout;
  return r;
}

inline StakeRecord Stake(int betSlot, int stake, double hitRate = -1.0, double returnPer10 = 0.0) {
  StakeRecord s;
  s.betSlot = betSlot;
  s.stake = stake;
  s.trueOddsReady = hitRate >= 0.0;
  s.hitRate = s.trueOddsReady ? hitRate : 0.0;
  s.returnPer10 = s.trueOddsReady ? returnPer10 : 0.0;
  return s;
}

}  // namespace galop::test
