// SPDX-License-Identifier: MIT
#include "ExactRace.h"

#include <bit>

#include "Betting.h"
#include "ExactOdds.h"
#include "FastRandom.h"
#include "GameState.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "RaceSteps.h"
#include "RaceTicks.h"
#include "RandomSource.h"
#include "Replay.h"
#include "TrueOdds.h"

namespace galop::test {

namespace {

// Always the same draw.
class OneDraw final : public RandomSource {
 public:
  explicit OneDraw(float draw) : draw_(draw) {}
  float Rnd() override { return draw_; }
  void Reseed() override {}

 private:
  float draw_;
};

// The close finish: the boost all on horse 7, then one step for horses 1
// and 2; every later draw is 0.
class CloseFinishDraws final : public RandomSource {
 public:
  float Rnd() override { return next_ < kDraws.size() ? kDraws[next_++] : 0.0f; }
  void Reseed() override {}

 private:
  static constexpr std::array<float, 12> kDraws = {
      0.0f,  // n = 8: nine boosts
      0.99f,
      0.99f,
      0.99f,
      0.99f,
      0.99f,
      0.99f,
      0.99f,
      0.99f,
      0.99f,                     // on horse 7
      3774867.0f / 16777216.0f,  // horse 1 (rated 8): 600 + 18 rounded twice, 618
      0.21875f,                  // horse 2 (rated 8): 617.5, exactly
  };
  std::size_t next_ = 0;
};

constexpr CardRatings kCloseFinishCard = {0, 8, 8, 2, 2, 2, 2, 2, 0};

std::array<int, 7> Places(const std::array<int, 9>& rank) {
  std::array<int, 7> places{};
  for (int h = 1; h <= kHorses; ++h) places[static_cast<std::size_t>(h - 1)] = rank[h];
  return places;
}

// FNV-1a over 64-bit words.
class Hash {
 public:
  void Add(std::uint64_t word) {
    for (int byte = 0; byte < 8; ++byte) {
      value_ ^= (word >> (8 * byte)) & 0xFFu;
      value_ *= 0x100000001B3ULL;
    }
  }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

template <class Source>
CardRatings DrawnCard(Source& rnd) {
  CardRatings ratings{};
  for (int h = 1; h <= kHorses; ++h) ratings[h] = static_cast<float>(RatingFromDraw(rnd.Rnd()));
  return ratings;
}

template <class Source>
std::uint64_t HashOfPlaces(Source& rnd, int races) {
  Hash hash;
  for (int n = 0; n < races; ++n) {
    const RaceOutcome race = EvaluateRace(DrawnCard(rnd), rnd);
    for (int h = 1; h <= kHorses; ++h) hash.Add(static_cast<std::uint64_t>(race.HorseRank[h]));
  }
  return hash.Value();
}

}  // namespace

ExactRaceResults RunExactRaces() {
  ExactRaceResults results;

  GameState step;
  for (int h = 1; h <= kHorses; ++h) {
    step.HorseRating[h] = 8.0f;
    step.HorseX[h] = kStartX;
  }
  OneDraw draw(std::bit_cast<float>(std::uint32_t{0x3F64B06D}));
  MoveHorses(step, draw);
  results.oneStep = std::bit_cast<std::uint32_t>(step.HorseX[1]);

  for (int race = 0; race < kExactRaces; ++race) {
    StdRandomSource rnd(static_cast<std::uint32_t>(race + 1));
    GameState state;
    state.HorseRating = DrawnCard(rnd);
    StartRace(state, rnd);
    HeadlessView view;
    NoPanelTexts nowhere;
    RunRace(state, rnd, view, nowhere);
    for (int h = 1; h <= kHorses; ++h) {
      const auto horse = static_cast<std::size_t>(h - 1);
      results.finalX[static_cast<std::size_t>(race)][horse] =
          std::bit_cast<std::uint32_t>(state.HorseX[h]);
    }
    results.place[static_cast<std::size_t>(race)] = Places(state.HorseRank);
  }

  CloseFinishDraws evaluated;
  results.closeFinishEvaluated = Places(EvaluateRace(kCloseFinishCard, evaluated).HorseRank);
  CloseFinishDraws run;
  GameState closeFinish;
  closeFinish.HorseRating = kCloseFinishCard;
  StartRace(closeFinish, run);
  HeadlessView view;
  NoPanelTexts nowhere;
  RunRace(closeFinish, run, view, nowhere);
  results.closeFinishRun = Places(closeFinish.HorseRank);

  StdRandomSource gameSource(101);
  results.evaluatorOnGameSource = HashOfPlaces(gameSource, 2000);
  FastRandom fastSource(102);
  results.evaluatorOnFastSource = HashOfPlaces(fastSource, 20000);

  StdRandomSource cardSource(103);
  RaceCardOdds card;
  card.HorseRating = DrawnCard(cardSource);
  for (std::size_t slot = 0; slot < card.Odds.size(); ++slot)
    card.Odds[slot] = static_cast<float>(slot % 17) + 1.0f;
  const TrueOdds odds = SimulateTrueOdds(card, {20000, 104, 1});
  Hash oddsHash;
  for (std::size_t slot = 0; slot < odds.hitRate.size(); ++slot) {
    oddsHash.Add(std::bit_cast<std::uint64_t>(odds.hitRate[slot]));
    oddsHash.Add(std::bit_cast<std::uint64_t>(odds.returnPer10[slot]));
  }
  results.trueOdds = oddsHash.Value();
  const auto exactHash = [&](unsigned threads) {
    const TrueOdds exact = ExactTrueOdds(card, threads);
    Hash hash;
    for (const double hitRate : exact.hitRate) hash.Add(std::bit_cast<std::uint64_t>(hitRate));
    return hash.Value();
  };
  results.exactOdds = exactHash(1);
  results.exactOddsOnThreeThreads = exactHash(3);
  return results;
}

}  // namespace galop::test
