// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace galop::sim {

// Bets grouped by the figure printed on their odds label.
struct LabelTally {
  std::uint64_t offered = 0;  // bets of this label on the cards drawn
  std::uint64_t hits = 0;     // of those, paid
};

struct SurveyTally {
  std::uint64_t races = 0;
  std::array<LabelTally, 10> win{};   // by label 2..9 (pays label - 1)
  std::array<LabelTally, 17> pair{};  // by label 2..16 (pays the label)
  LabelTally favourite;               // the printed favourite's win bet
  std::uint64_t favouritePaid = 0;    // its multipliers paid, per credit staked
  // Credit after a run of kPlayerRaces races of a player who starts with 100
  // and bets 10 on the printed favourite whenever the credit allows.
  std::vector<std::int64_t> playerCredits;
  // Races each of those players could stake on before the credit ran out.
  std::vector<std::int64_t> playerRacesBet;
};

inline constexpr std::uint64_t kPlayerRaces = 1000;
inline constexpr std::int64_t kPlayerStake = 10;

// Draws `races` random cards as the game draws them and runs one race on
// each. Work is dealt in runs of kPlayerRaces races, each on its own random
// stream, so a seed gives the same tally on any number of threads; every full
// run is also one favourite player. `runsDone` counts finished runs.
SurveyTally RunCardSurvey(std::uint64_t races, std::uint64_t seed, unsigned threads,
                          std::atomic<std::uint64_t>& runsDone);

constexpr std::uint64_t RunsOf(std::uint64_t races) {
  return (races + kPlayerRaces - 1) / kPlayerRaces;
}

}  // namespace galop::sim
