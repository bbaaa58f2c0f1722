// SPDX-License-Identifier: MIT
#include "RaceRecording.h"

#include "BetSlots.h"
#include "Settlement.h"

namespace galop {

void SeenOdds::NewCard() {
  odds_.reset();
  placed_.fill(false);
  seen_.fill(false);
}

void SeenOdds::Arrived(const TrueOdds& odds) {
  odds_ = odds;
}

void SeenOdds::StakePlaced(int betSlot) {
  if (!IsBetSlot(betSlot)) return;
  const auto i = static_cast<std::size_t>(betSlot);
  if (placed_[i]) return;
  placed_[i] = true;
  seen_[i] = odds_.has_value();
}

void SeenOdds::StakesRefunded() {
  placed_.fill(false);
  seen_.fill(false);
}

const TrueOdds* SeenOdds::PlacedWith(int betSlot) const {
  if (!IsBetSlot(betSlot) || !odds_ || !seen_[static_cast<std::size_t>(betSlot)]) return nullptr;
  return &*odds_;
}

RaceRecord RecordOfRace(const GameState& atStart, const GameState& settled, const SeenOdds& seen,
                        const std::string& gameId, std::int64_t playedAtMs) {
  RaceRecord race;
  race.playedAtMs = playedAtMs;
  race.gameId = gameId;
  race.raceNumber = atStart.RaceNumber;
  race.seed = atStart.CardSeed.value_or(0);
  for (int h = 1; h <= kHorses; ++h) {
    const auto i = static_cast<std::size_t>(h - 1);
    race.ratings[i] = static_cast<int>(atStart.HorseRating[h]);
    race.places[i] = settled.HorseRank[h];
  }
  for (std::size_t j = 0; j < race.odds.size(); ++j)
    race.odds[j] = static_cast<int>(atStart.Odds[j]);
  for (int slot = 0; slot < kBetSlots; ++slot) {
    const int stake = atStart.Bet[static_cast<std::size_t>(slot)];
    if (!IsBetSlot(slot) || stake <= 0) continue;
    StakeRecord s;
    s.betSlot = slot;
    s.stake = stake;
    if (const TrueOdds* odds = seen.PlacedWith(slot)) {
      const auto j = static_cast<std::size_t>(OddsSlotOfBetSlot(slot));
      s.trueOddsReady = true;
      s.hitRate = odds->hitRate[j];
      s.returnPer10 = odds->returnPer10[j];
    }
    s.paid = PaymentOn(settled, slot, stake);
    race.stakes.push_back(s);
  }
  // The stakes left the credit when they were placed.
  race.creditBefore = atStart.Credit + race.Staked();
  race.creditAfter = settled.Credit;
  race.payout = settled.Credit - atStart.Credit;
  return race;
}

std::array<int, kBetSlots> StakesOf(const RaceRecord& race) {
  std::array<int, kBetSlots> stakes{};
  for (const StakeRecord& s : race.stakes)
    if (IsBetSlot(s.betSlot)) stakes[static_cast<std::size_t>(s.betSlot)] = s.stake;
  return stakes;
}

}  // namespace galop
