#pragma once

#include <optional>
#include <string>

#include "GameState.h"
#include "RaceRecord.h"
#include "TrueOdds.h"

namespace galop {

// The record of a settled race: `atStart` is the state as the race started
// (the card's own ratings, the stakes down), `settled` the state once it was
// paid. `seen` holds the card's true odds if they were on the panel by then.
RaceRecord RecordOfRace(const GameState& atStart, const GameState& settled,
                        const std::optional<TrueOdds>& seen, const std::string& gameId,
                        std::int64_t playedAtMs);

// The stakes of a record, per bet slot, as the panel held them.
std::array<int, kBetSlots> StakesOf(const RaceRecord& race);

}  // namespace galop
