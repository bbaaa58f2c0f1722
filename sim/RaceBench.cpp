// SPDX-License-Identifier: MIT
// galop-race-bench [seeds]: compares the race evaluator with the tick-by-tick
// race on many seeds, then times both and the background simulation.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "GameState.h"
#include "PanelTexts.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "RaceTicks.h"
#include "RandomSource.h"
#include "TrueOdds.h"

namespace {

using Clock = std::chrono::steady_clock;

galop::CardRatings DrawnCard(galop::RandomSource& rnd) {
  galop::CardRatings ratings{};
  for (int h = 1; h <= galop::kHorses; ++h)
    ratings[h] = static_cast<float>(galop::RatingFromDraw(rnd.Rnd()));
  return ratings;
}

// No stakes are placed, so settlement writes no text.
class NoPanel final : public galop::PanelTexts {
 public:
  void SetOddsLabel(int, const std::string&) override {}
  void SetCreditLabel(const std::string&) override {}
  void SetBetCaption(int, const std::string&) override {}
  void SetStartCaption(int, galop::StartCaptionSpacing) override {}
};

galop::PerHorse<int> RunTickByTick(const galop::CardRatings& ratings, galop::RandomSource& rnd) {
  galop::GameState state;
  state.HorseRating = ratings;
  galop::StartRace(state, rnd);
  galop::HeadlessView view;
  NoPanel panel;
  galop::RunRace(state, rnd, view, panel);
  return state.HorseRank;
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

template <class Race>
double RacesPerSecond(std::uint32_t races, Race race) {
  const auto start = Clock::now();
  int sink = 0;
  for (std::uint32_t n = 0; n < races; ++n) sink += race(n);
  const double seconds = Seconds(start);
  if (sink < 0) std::puts("");  // keeps the races from being optimised away
  return races / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const long seeds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1'000'000;
  if (seeds <= 0) {
    std::fprintf(stderr, "usage: galop-race-bench [seeds]\n");
    return 2;
  }

  std::printf("comparing %ld seeds with the tick-by-tick race...\n", seeds);
  const auto compareStart = Clock::now();
  long mismatches = 0;
  for (long seed = 0; seed < seeds; ++seed) {
    galop::StdRandomSource game(static_cast<std::uint32_t>(seed));
    const galop::CardRatings ratings = DrawnCard(game);
    galop::StdRandomSource evaluator = game;
    const bool same =
        RunTickByTick(ratings, game) == galop::EvaluateRace(ratings, evaluator).HorseRank &&
        game.Rnd() == evaluator.Rnd();
    if (!same && ++mismatches <= 10) std::printf("  seed %ld differs\n", seed);
  }
  std::printf("  %ld mismatches (%.1f s)\n\n", mismatches, Seconds(compareStart));

  galop::StdRandomSource cardSource(1);
  const galop::CardRatings card = DrawnCard(cardSource);

  galop::StdRandomSource slow(2);
  const double tickByTick =
      RacesPerSecond(20'000, [&](std::uint32_t) { return RunTickByTick(card, slow)[1]; });
  galop::StdRandomSource same(2);
  const double evaluatorStd = RacesPerSecond(
      200'000, [&](std::uint32_t) { return galop::EvaluateRace(card, same).FirstHorse; });
  galop::FastRandom fast(2);
  const double evaluatorFast = RacesPerSecond(
      1'000'000, [&](std::uint32_t) { return galop::EvaluateRace(card, fast).FirstHorse; });
  std::printf("races a second on one core:\n");
  std::printf("  tick-by-tick race, game's source  %12.0f\n", tickByTick);
  std::printf("  evaluator, game's source          %12.0f  (x%.0f)\n", evaluatorStd,
              evaluatorStd / tickByTick);
  std::printf("  evaluator, fast generator         %12.0f  (x%.0f)\n\n", evaluatorFast,
              evaluatorFast / tickByTick);

  galop::RaceCardOdds cardOdds;
  cardOdds.HorseRating = card;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  double oneThread = 0.0;
  for (unsigned threads = 1; threads <= cores; threads = threads == 1 ? cores : threads + 1) {
    const auto start = Clock::now();
    const galop::TrueOdds odds = galop::SimulateTrueOdds(cardOdds, {2'000'000, 1, threads});
    const double rate = static_cast<double>(odds.races) / Seconds(start);
    if (threads == 1) oneThread = rate;
    std::printf("true odds of one card, %u thread(s): %12.0f races a second (x%.2f)\n", threads,
                rate, rate / oneThread);
    if (threads == cores) break;
  }
  return mismatches == 0 ? 0 : 1;
}
