// SPDX-License-Identifier: MIT
#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "FinishingCases.h"
#include "GameState.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "RaceSteps.h"
#include "RaceTicks.h"
#include "RandomSource.h"
#include "RecordingPanel.h"

using galop::CardRatings;
using galop::GameState;
using galop::RaceOutcome;
using galop::StdRandomSource;

namespace {

// The race as the screen runs it: start, then every tick through the end tick.
// Settlement on the end tick reads the places but changes none.
GameState RunTickByTick(const CardRatings& ratings, galop::RandomSource& rnd) {
  GameState state;
  state.HorseRating = ratings;
  galop::StartRace(state, rnd);
  galop::HeadlessView view;
  galop::test::RecordingPanel panel;
  galop::RunRace(state, rnd, view, panel);
  return state;
}

// Ratings drawn from the source as a race card draws them.
CardRatings DrawnCard(galop::RandomSource& rnd) {
  CardRatings ratings{};
  for (int h = 1; h <= galop::kHorses; ++h)
    ratings[h] = static_cast<float>(galop::RatingFromDraw(rnd.Rnd()));
  return ratings;
}

// Ratings far above the drawn range, so some horses pass the first window.
CardRatings FastCard(galop::RandomSource& rnd) {
  CardRatings ratings{};
  for (int h = 1; h <= galop::kHorses; ++h)
    ratings[h] = static_cast<float>(static_cast<int>(static_cast<double>(rnd.Rnd()) * 8.0) + 12);
  return ratings;
}

int SeedCount(int bounded) {
  // A benchmark run asks for more through the environment.
  if (const char* more = std::getenv("GALOP_DIFF_SEEDS")) return std::atoi(more);
  return bounded;
}

}  // namespace

class RaceEvaluatorTest : public QObject {
  Q_OBJECT
 private slots:
  // The shared cases, which the tick-by-tick sweep runs too.
  void placesFollowTheSweepingLine_data() { galop::test::AddFinishingRows(); }
  void placesFollowTheSweepingLine() {
    QFETCH(QList<int>, lineKeys);
    QFETCH(QList<int>, ranks);
    galop::PerHorse<float> x{};
    for (int h = 1; h <= galop::kHorses; ++h) x[h] = static_cast<float>(lineKeys[h - 1] - 300);

    const RaceOutcome outcome = galop::FinishingOrder(x);
    QList<int> got;
    for (int h = 1; h <= galop::kHorses; ++h) got << outcome.HorseRank[h];
    QCOMPARE(got, ranks);
    QCOMPARE(outcome.FirstHorse, static_cast<int>(ranks.indexOf(0)) + 1);
    QCOMPARE(outcome.SecondHorse, static_cast<int>(ranks.indexOf(1)) + 1);
  }

  void matchesTheTickByTickRace_data() {
    QTest::addColumn<bool>("fastCards");
    QTest::addColumn<int>("seeds");
    // The drawn cards are the game's own; the fast ones reach past the first
    // window and the close finishes of high speeds.
#ifdef NDEBUG
    QTest::newRow("drawn cards") << false << SeedCount(100000);
    QTest::newRow("fast cards") << true << SeedCount(5000);
#else
    // Unoptimised (sanitizer) builds run the line's sweep many times slower.
    QTest::newRow("drawn cards") << false << SeedCount(10000);
    QTest::newRow("fast cards") << true << SeedCount(1000);
#endif
  }
  void matchesTheTickByTickRace() {
    QFETCH(bool, fastCards);
    QFETCH(int, seeds);
    int beyondFirstWindow = 0;
    for (int seed = 0; seed < seeds; ++seed) {
      StdRandomSource game(static_cast<std::uint32_t>(seed));
      const CardRatings ratings = fastCards ? FastCard(game) : DrawnCard(game);
      StdRandomSource evaluator = game;  // same numbers from here on

      const GameState race = RunTickByTick(ratings, game);
      const RaceOutcome outcome = galop::EvaluateRace(ratings, evaluator);
      if (outcome.HorseRank != race.HorseRank)
        QFAIL(qPrintable(QStringLiteral("seed %1 places differ").arg(seed)));
      // Both took every number of the race: the streams stay in step.
      if (game.Rnd() != evaluator.Rnd())
        QFAIL(qPrintable(QStringLiteral("seed %1 draws differ").arg(seed)));
      for (int h = 1; h <= galop::kHorses; ++h)
        if (galop::FinishLineKey(race.HorseX[h]) > galop::kFirstWindowTop) {
          ++beyondFirstWindow;
          break;
        }
    }
    // The fast cards must really reach the rule for horses past the first window.
    if (fastCards) QVERIFY(beyondFirstWindow > seeds / 10);
  }

  // The fast generator gives races of the same kind: over many races a
  // favourite and an outsider do what the game's source makes them do.
  void fastGeneratorRunsRealRaces() {
    CardRatings ratings{0, 9, 2, 2, 2, 2, 2, 2, 0};
    galop::FastRandom rnd(7);
    int favouriteWins = 0;
    for (int n = 0; n < 2000; ++n) {
      const RaceOutcome outcome = galop::EvaluateRace(ratings, rnd);
      std::array<int, 9> sorted = outcome.HorseRank;
      std::sort(sorted.begin() + 1, sorted.begin() + 8);
      QCOMPARE(sorted, (std::array<int, 9>{0, 0, 1, 2, 3, 4, 5, 6, 0}));
      if (outcome.FirstHorse == 1) ++favouriteWins;
    }
    QVERIFY(favouriteWins > 1800);
  }
};

QTEST_APPLESS_MAIN(RaceEvaluatorTest)
#include "tst_race_evaluator.moc"
