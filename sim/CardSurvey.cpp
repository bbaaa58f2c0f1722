#include "CardSurvey.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "FastRandom.h"
#include "GameState.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "Slots.h"

namespace galop::sim {

namespace {

struct Card {
  CardRatings rating{};
  std::array<int, 9> winLabel{};  // 11 - r; the bet pays one less
  int favourite = 0;              // lowest win label, lower number on a tie
};

// Int(Rnd * 8) + 2 for horse 1 to 7, as a race card draws them.
Card DrawCard(FastRandom& rnd) {
  Card card;
  for (int h = 1; h <= kHorses; ++h) {
    const int r = RatingFromDraw(rnd.Rnd());
    card.rating[h] = static_cast<float>(r);
    card.winLabel[h] = 11 - r;
    if (card.favourite == 0 || card.winLabel[h] < card.winLabel[card.favourite]) card.favourite = h;
  }
  return card;
}

int PairLabel(const Card& card, const HorsePair& pair) {
  return 20 - static_cast<int>(card.rating[pair.a] + card.rating[pair.b]);
}

bool PairCame(const RaceOutcome& race, const HorsePair& pair) {
  return (race.FirstHorse == pair.a && race.SecondHorse == pair.b) ||
         (race.FirstHorse == pair.b && race.SecondHorse == pair.a);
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
    for (const HorsePair& pair : kPairs) {
      LabelTally& bet = tally.pair[static_cast<std::size_t>(PairLabel(card, pair))];
      ++bet.offered;
      if (PairCame(race, pair)) ++bet.hits;
    }

    const bool favouriteWon = race.FirstHorse == card.favourite;
    ++tally.favourite.offered;
    if (favouriteWon) {
      ++tally.favourite.hits;
      tally.favouritePaid += static_cast<std::uint64_t>(card.winLabel[card.favourite] - 1);
    }
    // A stake needs 10 credits; a broke player watches.
    if (player.credit >= kPlayerStake) {
      player.credit -= kPlayerStake;
      ++player.racesBet;
      if (favouriteWon) player.credit += kPlayerStake * (card.winLabel[card.favourite] - 1);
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
  threads =
      std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max<std::uint64_t>(runs, 1)));

  SurveyTally total;
  total.playerCredits.assign(fullRuns, 0);
  total.playerRacesBet.assign(fullRuns, 0);
  std::atomic<std::uint64_t> nextRun{0};
  std::mutex summing;

  const auto work = [&] {
    SurveyTally mine;
    for (std::uint64_t run = nextRun++; run < runs; run = nextRun++) {
      const std::uint64_t count = std::min(kPlayerRaces, races - run * kPlayerRaces);
      const Player player = RunRaces(seed, run, count, mine);
      // Each run owns its own entries: written by one thread only.
      if (run < fullRuns) {
        total.playerCredits[run] = player.credit;
        total.playerRacesBet[run] = player.racesBet;
      }
      ++runsDone;
    }
    const std::lock_guard lock(summing);
    Add(total, mine);
  };

  std::vector<std::jthread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::jthread& helper : helpers) helper.join();
  return total;
}

}  // namespace galop::sim
