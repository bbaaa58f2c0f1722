#include <QtTest>

#include <array>
#include <cmath>

#include "Betting.h"
#include "GameState.h"
#include "HeadlessRace.h"
#include "RaceRun.h"
#include "ScriptedRandom.h"
#include "Settlement.h"
#include "Slots.h"

using galop::GameState;
using galop::test::ScriptedRandom;

namespace {

// A race frozen after tick 152 with the horses at the given test points;
// places start at -1 so the tick that places a horse can be seen.
GameState FrozenAt(const QList<int>& points) {
  GameState state;
  state.RaceTick = galop::kLastMovingTick;
  for (int j = 1; j <= 7; ++j) {
    state.HorseX[j] = static_cast<float>(points[j - 1] - 300);
    state.HorseRank[j] = -1;
  }
  return state;
}

// Runs the finish ticks 153..198 and returns the tick on which each horse
// was placed (0 if never).
std::array<int, 9> RunFinish(GameState& state) {
  std::array<int, 9> placedOn{};
  while (state.RaceTick < galop::kEndTick - 1) {
    galop::BeginTick(state);
    galop::AdvanceRace(state);
    for (int j = 1; j <= 7; ++j)
      if (state.HorseRank[j] >= 0 && placedOn[j] == 0) placedOn[j] = state.RaceTick;
  }
  return placedOn;
}

QList<int> Ranks(const GameState& state) {
  QList<int> ranks;
  for (int j = 1; j <= 7; ++j) ranks << state.HorseRank[j];
  return ranks;
}

}  // namespace

class RaceRunTest : public QObject {
  Q_OBJECT
 private slots:
  // The tick on which the line meets a test point: 199 - floor((v + 149) / 300).
  void tickThatPlacesAPoint_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("tick");
    QTest::newRow("151, last window") << 151 << 198;
    QTest::newRow("450, last window") << 450 << 198;
    QTest::newRow("451") << 451 << 197;
    QTest::newRow("start line 900") << 900 << 196;
    QTest::newRow("5000") << 5000 << 182;
    QTest::newRow("5250") << 5250 << 182;
    QTest::newRow("5251") << 5251 << 181;
    QTest::newRow("13650") << 13650 << 154;
    QTest::newRow("13651, first window") << 13651 << 153;
    QTest::newRow("13950, first window") << 13950 << 153;
    QTest::newRow("13951, beyond the line") << 13951 << 153;
    QTest::newRow("far beyond") << 40000 << 153;
  }
  void tickThatPlacesAPoint() {
    QFETCH(int, point);
    QFETCH(int, tick);
    GameState state = FrozenAt({point, 1000, 2000, 3000, 4000, 6000, 7000});
    const std::array<int, 9> placedOn = RunFinish(state);
    QCOMPARE(placedOn[1], tick);
  }

  void finishingOrder_data() {
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QList<int>>("ranks");
    QTest::newRow("across ticks, further right ahead")
        << QList<int>{900, 2000, 3100, 4200, 5300, 6400, 7500} << QList<int>{6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("same band, further left ahead (5100 vs 5000)")
        << QList<int>{5100, 5000, 1000, 2000, 3000, 4000, 9000} << QList<int>{2, 1, 6, 5, 4, 3, 0};
    QTest::newRow("adjacent bands: 5251 ahead of 5250")
        << QList<int>{5250, 5251, 1000, 2000, 3000, 4000, 9000} << QList<int>{2, 1, 6, 5, 4, 3, 0};
    QTest::newRow("equal points, lower number first")
        << QList<int>{3000, 7000, 1000, 2000, 7000, 7000, 4000} << QList<int>{4, 0, 6, 5, 1, 2, 3};
    QTest::newRow("all equal: by number") << QList<int>(7, 7440) << QList<int>{0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("450 and 451") << QList<int>{450, 451, 1000, 2000, 3000, 4000, 5000}
                                 << QList<int>{6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("13950 placed, 13951 ahead of it")
        << QList<int>{13950, 13951, 1000, 2000, 3000, 4000, 5000}
        << QList<int>{1, 0, 6, 5, 4, 3, 2};
    QTest::newRow("beyond the line: further right first, then by number")
        << QList<int>{13700, 20000, 1000, 30000, 20000, 13900, 13960}
        << QList<int>{4, 1, 6, 0, 2, 5, 3};
  }
  void finishingOrder() {
    QFETCH(QList<int>, points);
    QFETCH(QList<int>, ranks);
    GameState state = FrozenAt(points);
    RunFinish(state);
    QCOMPARE(Ranks(state), ranks);
    QCOMPARE(state.NextRank, 7);
    // Tick 199 scans below every horse and changes nothing.
    galop::BeginTick(state);
    galop::AdvanceRace(state);
    QCOMPARE(Ranks(state), ranks);
    QCOMPARE(state.NextRank, 7);
    QCOMPARE(state.FinishLineX, 0);
  }

  // The test point is the float sum rounded down: 8191 + 2047/2048 plus 300
  // rounds up to 8492 in float, while an exact sum would give 8491.
  void testPointIsTheFloatSum() {
    const float x = 8191.0f + 2047.0f / 2048.0f;
    QCOMPARE(galop::TestPoint(x), 8492);
    QCOMPARE(galop::TestPoint(600.0f), 900);
    QCOMPARE(galop::TestPoint(13650.999f), 13950);
    QCOMPARE(galop::TestPoint(13651.0f), 13951);
  }

  // Draws r * rating * 10 onto the position, in float, seven draws a tick.
  void moveStepsEveryHorseInOrder() {
    GameState state;
    state.HorseRating = {0, 2, 9, 22, 0, 5, 5, 5, 0};
    for (int j = 1; j <= 7; ++j) state.HorseX[j] = 600.0f;
    ScriptedRandom rnd({0.5f, 0.25f, 0.99999994f, 0.5f, 0.0f, 0.1f, 0.75f});
    galop::MoveHorses(state, rnd);
    QCOMPARE(rnd.Remaining(), std::size_t{0});
    QCOMPARE(state.HorseX[1], 610.0f);
    QCOMPARE(state.HorseX[2], 622.5f);
    QVERIFY(state.HorseX[3] > 819.9f && state.HorseX[3] <= 820.0f);
    QCOMPARE(state.HorseX[4], 600.0f);
    QCOMPARE(state.HorseX[5], 600.0f);
    QCOMPARE(state.HorseX[7], 637.5f);
    QCOMPARE(state.HorseX[0], 0.0f);
    QCOMPARE(state.HorseX[8], 0.0f);
  }

  // One whole race tick by tick, checking the timeline of the race.
  void timelineOfARace() {
    GameState state;
    state.HorseRating = {0, 9, 9, 9, 9, 9, 9, 9, 0};
    state.Bet[0] = 10;
    state.Odds[0] = 3;
    state.RunFrame = 0;  // as every settled race leaves it
    ScriptedRandom rnd;
    rnd.Push(1, 0.0f);     // boost: 9 passes ...
    rnd.Push(9, 0.0f);     // ... all on horse 1
    rnd.Push(1393, 0.5f);  // the race's own draws
    galop::StartRace(state, rnd);
    QCOMPARE(state.HorseRating[1], 18.0f);
    const std::size_t beforeRace = rnd.Taken();

    float xAfter152 = 0;
    int settlements = 0;
    while (true) {
      galop::BeginTick(state);
      const int t = state.RaceTick;
      QCOMPARE(galop::IsEndTick(state), t == 199);
      if (galop::IsEndTick(state)) {
        ++settlements;
        QVERIFY(galop::SettleRace(state, {}));
      }
      const float before = state.HorseX[2];
      galop::AdvanceRace(state);
      galop::MoveHorses(state, rnd);
      QCOMPARE(rnd.Taken() - beforeRace, std::size_t(7 * t));
      QCOMPARE(state.RunFrame, t == 199 ? 0 : t % 3);
      if (t <= 152) QCOMPARE(state.HorseX[2], before + 45.0f);
      if (t == 152) xAfter152 = state.HorseX[1];
      if (t > 152) {
        QCOMPARE(state.HorseX[1], xAfter152);
        QCOMPARE(state.HorseRating[1], 0.0f);
        QCOMPARE(state.FinishLineX, 300 * (199 - t));
      }
      if (t == 199) break;
    }
    QCOMPARE(settlements, 1);
    QCOMPARE(rnd.Taken() - beforeRace, std::size_t{1393});
    QCOMPARE(state.HorseX[2], 600.0f + 152 * 45.0f);
    QCOMPARE(xAfter152, 600.0f + 152 * 90.0f);
    // Horse 1 ran past the line's first window and still wins; the rest share
    // one point and go by number.
    QCOMPARE(Ranks(state), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(state.Credit, std::int64_t{30});
  }

  // A horse rated 22 that draws high every tick passes the line's first
  // window. It still wins, every place is handed out once, and settlement
  // pays against this race's second horse, not an earlier one.
  void horseBeyondTheLineWinsAndSecondIsPaid() {
    GameState state;
    state.HorseRating = {0, 9, 5, 5, 5, 5, 5, 5, 0};
    state.FirstHorse = 4;  // left over from an earlier race
    state.SecondHorse = 6;
    state.Bet[galop::PairBetSlot(0)] = 10;  // pair 1-2
    state.Bet[galop::PairBetSlot(4)] = 10;  // pair 1-6, the stale second
    state.Odds[galop::PairOddsSlot(0)] = 6;
    state.Odds[galop::PairOddsSlot(4)] = 9;
    ScriptedRandom rnd;
    rnd.Push(0.99f);     // 13 passes ...
    rnd.Push(13, 0.0f);  // ... all on horse 1: rating 22
    for (int t = 1; t <= 199; ++t)
      for (float r : {0.99f, 0.9f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}) rnd.Push(r);
    galop::StartRace(state, rnd);
    QCOMPARE(state.HorseRating[1], 22.0f);

    std::vector<std::int64_t> credits;
    const bool won =
        galop::RunHeadlessRace(state, rnd, [&](std::int64_t credit) { credits.push_back(credit); });
    QVERIFY(galop::TestPoint(state.HorseX[1]) > 13950);
    QCOMPARE(Ranks(state), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(state.FirstHorse, 1);
    QCOMPARE(state.SecondHorse, 2);
    QVERIFY(won);
    QCOMPARE(credits, (std::vector<std::int64_t>{60}));
    QCOMPARE(rnd.Remaining(), std::size_t{0});
  }

  void headlessRaceSettlesOnce() {
    GameState state;
    state.HorseRating = {0, 2, 3, 4, 5, 6, 7, 8, 0};
    state.Bet[0] = 10;  // horse 1 takes the whole boost and wins
    state.Odds[0] = 2;
    ScriptedRandom rnd;
    rnd.Push(10, 0.0f);
    rnd.Push(1393, 0.5f);
    galop::StartRace(state, rnd);
    int ended = 0;
    for (int t = 1; t <= 199; ++t) ended += galop::RunHeadlessTick(state, rnd, {}) ? 1 : 0;
    QCOMPARE(ended, 1);
    QCOMPARE(state.Credit, std::int64_t{20});
    // A finished race is left alone: no more draws, no second payout.
    QVERIFY(galop::RunHeadlessTick(state, rnd, {}));
    QCOMPARE(state.Credit, std::int64_t{20});
    QCOMPARE(state.RaceTick, 199);
    QCOMPARE(rnd.Remaining(), std::size_t{0});
  }
};

QTEST_APPLESS_MAIN(RaceRunTest)
#include "tst_race_run.moc"
