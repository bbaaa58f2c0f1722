#include <QtTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "Betting.h"
#include "GameState.h"
#include "HeadlessRace.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "RaceRun.h"
#include "RandomSource.h"

using galop::CardRatings;
using galop::GameState;
using galop::RaceOutcome;
using galop::StdRandomSource;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// The race as the screen runs it: start, then every tick through the end tick.
// Settlement on the end tick reads the places but changes none.
GameState RunTickByTick(const CardRatings& ratings, galop::RandomSource& rnd) {
  GameState state;
  state.HorseRating = ratings;
  galop::StartRace(state, rnd);
  galop::RunHeadlessRace(state, rnd, {});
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

// Horses in finishing order, first to last.
std::vector<int> Order(const std::array<int, 9>& rank) {
  std::vector<int> order(galop::kHorses);
  for (int h = 1; h <= galop::kHorses; ++h) order[static_cast<std::size_t>(rank[h])] = h;
  return order;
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
  void placesFollowTheSweepingLine_data() {
    QTest::addColumn<std::vector<int>>("testPoints");  // horses 1..7
    QTest::addColumn<std::vector<int>>("order");       // first to last
    QTest::newRow("further right finishes ahead across bands")
        << std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 7000}
        << std::vector<int>{7, 6, 5, 4, 3, 2, 1};
    QTest::newRow("within a band the left horse is placed first")
        << std::vector<int>{5100, 5000, 900, 901, 902, 903, 904}
        << std::vector<int>{2, 1, 3, 4, 5, 6, 7};
    QTest::newRow("5251 is a band ahead of 5250")
        << std::vector<int>{5250, 5251, 900, 901, 902, 903, 904}
        << std::vector<int>{2, 1, 3, 4, 5, 6, 7};
    QTest::newRow("451 is a band ahead of 450")
        << std::vector<int>{450, 451, 900, 1000, 1100, 1200, 1300}
        << std::vector<int>{5, 6, 7, 3, 4, 2, 1};
    QTest::newRow("equal test points by horse number")
        << std::vector<int>{3000, 3000, 3000, 900, 900, 900, 900}
        << std::vector<int>{1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("13950 is met on the first finish tick")
        << std::vector<int>{13950, 13651, 900, 901, 902, 903, 904}
        << std::vector<int>{2, 1, 3, 4, 5, 6, 7};
    QTest::newRow("beyond 13950 placed first, further right ahead")
        << std::vector<int>{13951, 20000, 13950, 13951, 900, 901, 902}
        << std::vector<int>{2, 1, 4, 3, 5, 6, 7};
  }
  // Checked against the stated order and against the game's own sweep.
  void placesFollowTheSweepingLine() {
    QFETCH(std::vector<int>, testPoints);
    QFETCH(std::vector<int>, order);
    std::array<float, 9> x{};
    for (int h = 1; h <= galop::kHorses; ++h)
      x[h] = static_cast<float>(testPoints[static_cast<std::size_t>(h - 1)] - 300);

    const RaceOutcome outcome = galop::FinishingOrder(x);
    QCOMPARE(Order(outcome.HorseRank), order);
    QCOMPARE(outcome.FirstHorse, order[0]);
    QCOMPARE(outcome.SecondHorse, order[1]);

    GameState state;
    state.HorseX = x;
    for (state.RaceTick = galop::kLastMovingTick + 1; state.RaceTick < galop::kEndTick;
         ++state.RaceTick)
      galop::AdvanceRace(state);
    QCOMPARE(Order(state.HorseRank), order);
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
        if (galop::TestPoint(race.HorseX[h]) > 13950) {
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
