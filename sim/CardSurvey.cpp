// SPDX-License-Identifier: MIT
#include "CardSurvey.h"

#include <algorithm>

#include "BetSlots.h"
#include "ChunkedWork.h"
#include "FastRandom.h"
#include "GameState.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"

namespace galop::sim {

namespace {

struct Card {
  CardRatings rating{};
  PerHorse<int> winLabel{};  // the bet pays one less
  int favourite = 0;         // lowest win label, lower number on a tie
};

// Int(Rnd * 8) + 2 for horse 1 to 7, as a race card draws them.
Card DrawCard(FastRandom& rnd) {
  Card card;
  for (int h = 1; h <= kHorses; ++h) {
    const int r = RatingFromDraw(rnd.Rnd());
    card.rating[h] = static_cast<float>(r);
    card.winLabel[h] = WinOddsLabel(r);
    if (card.favourite == 0 || card.winLabel[h] < card.winLabel[card.favourite]) card.favourite = h;
  }
  return card;
}

int PairLabel(const Card& card, const HorsePair& pair) {
  return PairOdds(static_cast<int>(card.rating[pair.a]), static_cast<int>(card.rating[pair.b]));
}

// One run of races on its own stream; the favourite player's credit is only
// meaningful for a full run.
struct Player {
  std::int64_t credit = kStartCredit;
  std::int64_t racesBet = 0;
};

Player RunRaces(std::uint64_t seed, std::uint64_t run, std::uint64_t races, SurveyTally& tally) {
  FastRandom rnd(seed, run);
  Player player;
  for (std::uint64_t n = 0; n < races; ++n) {
    const Card card = DrawCard(rnd);
    const RaceOutcome race = EvaluateRace(card.rating, rnd);

    for (int h = 1; h <= kHorses; ++h) {
      LabelTally& win = tally.win[static_cast<std::size_t>(card.winLabel[h])];
      ++win.offered;
      if (race.FirstHorse == h) ++win.hits;
    }
    const int pairThatCame = PairOf(race.FirstHorse, race.SecondHorse);
    for (int k = 0; k < kPairCount; ++k) {
      LabelTally& bet =
          tally
              .pair[static_cast<std::size_t>(PairLabel(card, kPairs[static_cast<std::size_t>(k)]))];
      ++bet.offered;
      if (k == pairThatCame) ++bet.hits;
    }

    const bool favouriteWon = race.FirstHorse == card.favourite;
    const int favouriteOdds = WinOdds(static_cast<int>(card.rating[card.favourite]));
    ++tally.favourite.offered;
    if (favouriteWon) {
      ++tally.favourite.hits;
      tally.favouritePaid += static_cast<std::uint64_t>(favouriteOdds);
    }
    // A stake needs 10 credits; a broke player watches.
    if (player.credit >= kPlayerStake) {
      player.credit -= kPlayerStake;
      ++player.racesBet;
      if (favouriteWon) player.credit += kPlayerStake * favouriteOdds;
    }
    ++tally.races;
  }
  return player;
}

void Add(SurveyTally& total, const SurveyTally& part) {
  total.races += part.races;
  for (std::size_t i = 0; i < total.win.size(); ++i) {
    total.win[i].offered += part.win[i].offered;
    total.win[i].hits += part.win[i].hits;
  }
  for (std::size_t i = 0; i < total.pair.size(); ++i) {
    total.pair[i].offered += part.pair[i].offered;
    total.pair[i].hits += part.pair[i].hits;
  }
  total.favourite.offered += part.favourite.offered;
  total.favourite.hits += part.favourite.hits;
  total.favouritePaid += part.favouritePaid;
}

}  // namespace

SurveyTally RunCardSurvey(std::uint64_t races, std::uint64_t seed, unsigned threads,
                          std::atomic<std::uint64_t>& runsDone) {
  const std::uint64_t runs = RunsOf(races);
  const std::uint64_t fullRuns = races / kPlayerRaces;
  SurveyTally total;
  total.playerCredits.assign(fullRuns, 0);
  total.playerRacesBet.assign(fullRuns, 0);
  RunChunks<SurveyTally>(
      runs, threads,
      [&](std::uint64_t run, SurveyTally& mine) {
        const std::uint64_t count = std::min(kPlayerRaces, races - run * kPlayerRaces);
        const Player player = RunRaces(seed, run, count, mine);
        // Each run owns its own entries: written by one thread only.
        if (run < fullRuns) {
          total.playerCredits[run] = player.credit;
          total.playerRacesBet[run] = player.racesBet;
        }
        ++runsDone;
        return true;
      },
      [&](const SurveyTally& part) { Add(total, part); });
  return total;
}

}  // namespace galop::sim
