// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>

#include "GameState.h"
#include "RaceRecord.h"
#include "TrueOdds.h"

namespace galop {

// What the player could see of each bet's worth when its stake was placed:
// the card's true odds count for a stake only if they were on the panel at
// its first credit. Figures that arrive later, during the race or after more
// credits on the same bet, do not make that stake one placed knowingly.
class SeenOdds {
 public:
  // A new card: its figures are not on view yet, and no stake is down.
  void NewCard();
  // The card's figures reached the panel.
  void Arrived(const TrueOdds& odds);
  // A credit went on `betSlot`; the first one remembers what was on view.
  void StakePlaced(int betSlot);
  // Every stake went back to the credit.
  void StakesRefunded();

  // The figures the stake on `betSlot` was placed with; null when they were
  // not on view then.
  const TrueOdds* PlacedWith(int betSlot) const;

 private:
  std::optional<TrueOdds> odds_;
  std::array<bool, kBetSlots> placed_{};  // a stake is down on the slot
  std::array<bool, kBetSlots> seen_{};    // ... and the figures were on view at its first credit
};

// The record of a settled race: `atStart` is the state as the race started
// (the card's own ratings, the stakes down), `settled` the state once it was
// paid, `seen` what the player could see of the stakes' worth as the race
// started.
RaceRecord RecordOfRace(const GameState& atStart, const GameState& settled, const SeenOdds& seen,
                        const std::string& gameId, std::int64_t playedAtMs);

// The stakes of a record, per bet slot, as the panel held them.
std::array<int, kBetSlots> StakesOf(const RaceRecord& race);

}  // namespace galop
