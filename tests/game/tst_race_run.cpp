// SPDX-License-Identifier: MIT
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "BetSlots.h"
#include "FinishingCases.h"
#include "GameState.h"
#include "RaceSteps.h"
#include "RaceTicks.h"
#include "RecordingPanel.h"
#include "ScriptedRandom.h"
#include "Settlement.h"

using galop::GameState;
using galop::test::RecordingPanel;
using galop::test::ScriptedRandom;

namespace {

// A race frozen after tick 152 with the horses at the given line keys;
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

// Writes every call of the race's view into one log, in order.
class RecordingView final : public galop::RaceView {
 public:
  explicit RecordingView(std::vector<std::string>& log) : log_(log) {}
  void StopRaceTimer() override { log_.push_back("stop timer"); }
  void StopSound() override { log_.push_back("stop sound"); }
  void EraseHorses(const GameState&) override { log_.push_back("erase"); }
  void DrawHorsesAndStrips(const GameState& state) override {
    log_.push_back("draw frame " + std::to_string(state.RunFrame));
  }
  void DrawPlaces(const GameState&) override { log_.push_back("places"); }
  void DrawBanner(bool playerWon) override {
    log_.push_back(playerWon ? "banner won" : "banner lost");
  }
  void ArmReturnTimer() override { log_.push_back("arm return"); }

 private:
  std::vector<std::string>& log_;
};

// The panel's texts into the same log as the view's calls.
class LoggingPanel final : public galop::PanelTexts {
 public:
  explicit LoggingPanel(std::vector<std::string>& log) : log_(log) {}
  void SetOddsLabel(int, const std::string& text) override { log_.push_back("Label4=" + text); }
  void SetCreditLabel(const std::string& text) override { log_.push_back("Label6=" + text); }
  void SetBetCaption(int, const std::string& text) override { log_.push_back("Command1=" + text); }
  void SetStartCaption(int raceNumber, galop::StartCaptionSpacing) override {
    log_.push_back("Command2=" + std::to_string(raceNumber));
  }

 private:
  std::vector<std::string>& log_;
};

// A race whose view and credit texts are logged. Horse 1 takes the whole
// boost and wins; every draw of the race is 0.5.
struct WatchedRace {
  GameState state;
  ScriptedRandom rnd;
  std::vector<std::string> log;
  RecordingView view{log};
  LoggingPanel panel{log};

  WatchedRace() {
    state.HorseRating = {0, 2, 3, 4, 5, 6, 7, 8, 0};
    rnd.Push(10, 0.0f);
    rnd.Push(1393, 0.5f);
  }
  void Start() { galop::StartRace(state, rnd); }
  bool Tick() { return galop::RunRaceTick(state, rnd, view, panel); }
};

QList<int> Ranks(const GameState& state) {
  QList<int> ranks;
  for (int j = 1; j <= 7; ++j) ranks << state.HorseRank[j];
  return ranks;
}

}  // namespace

class RaceRunTest : public QObject {
  Q_OBJECT
 private slots:
  // The start of a race: horses at the start, counters reset, and the rating
  // boost of n = Int(Rnd * 5) + 8, then n + 1 passes of one draw each.
  void startBoostsTheRatings_data() {
    QTest::addColumn<float>("countDraw");
    QTest::addColumn<int>("passes");
    QTest::newRow("least: 9 passes") << 0.0f << 9;
    QTest::newRow("middle: 11 passes") << 0.5f << 11;
    QTest::newRow("most: 13 passes") << 0.99999994f << 13;
  }
  void startBoostsTheRatings() {
    QFETCH(float, countDraw);
    QFETCH(int, passes);
    GameState state;
    state.HorseRating = {0, 2, 3, 4, 5, 6, 7, 8, 0};
    state.Odds[0] = 7;
    state.RaceTick = 199;
    state.NextRank = 7;
    ScriptedRandom rnd({countDraw});
    // All passes but the last raise horse 3; the last raises horse 7.
    rnd.Push(static_cast<std::size_t>(passes - 1), 2.5f / 7.0f);
    rnd.Push(0.99999994f);
    galop::StartRace(state, rnd);

    QCOMPARE(rnd.Remaining(), std::size_t{0});
    QCOMPARE(rnd.Reseeds(), 0);
    const std::array<float, 9> ratings{0, 2, 3, static_cast<float>(4 + passes - 1), 5, 6, 7, 9, 0};
    QCOMPARE(state.HorseRating, ratings);
    QCOMPARE(state.Odds[0], 7.0f);  // the card's odds are not recomputed
    for (int h = 1; h <= 7; ++h) QCOMPARE(state.HorseX[h], 600.0f);
    QCOMPARE(state.HorseX[0], 0.0f);
    QCOMPARE(state.HorseX[8], 0.0f);
    QCOMPARE(state.RaceTick, 0);
    QCOMPARE(state.NextRank, 0);
  }

  // The tick on which the line meets a line key: 199 - floor((v + 149) / 300).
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
    // The evaluator's closed form of the same sweep.
    if (point <= galop::kFirstWindowTop) QCOMPARE(galop::TickThatMeets(point), tick);
  }

  // The shared cases, through the line's sweep tick by tick.
  void finishingOrder_data() { galop::test::AddFinishingRows(); }
  void finishingOrder() {
    QFETCH(QList<int>, lineKeys);
    QFETCH(QList<int>, ranks);
    GameState state = FrozenAt(lineKeys);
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

  // The line key is the float sum rounded down: 8191 + 2047/2048 plus 300
  // rounds up to 8492 in float, while an exact sum would give 8491.
  void lineKeyIsTheFloatSum() {
    const float x = 8191.0f + 2047.0f / 2048.0f;
    QCOMPARE(galop::FinishLineKey(x), 8492);
    QCOMPARE(galop::FinishLineKey(600.0f), 900);
    QCOMPARE(galop::FinishLineKey(13650.999f), 13950);
    QCOMPARE(galop::FinishLineKey(13651.0f), 13951);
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
    rnd.Push(0.0f);        // boost: 9 passes ...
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
        RecordingPanel panel;
        QVERIFY(galop::SettleRace(state, panel));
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

    galop::HeadlessView view;
    RecordingPanel panel;
    const bool won = galop::RunRace(state, rnd, view, panel);
    QVERIFY(galop::FinishLineKey(state.HorseX[1]) > 13950);
    QCOMPARE(Ranks(state), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    QCOMPARE(state.FirstHorse, 1);
    QCOMPARE(state.SecondHorse, 2);
    QVERIFY(won);
    QCOMPARE(panel.calls, (std::vector<std::string>{"Label6= 60"}));
    QCOMPARE(rnd.Remaining(), std::size_t{0});
  }

  // The end tick in the order the game shows it: the race timer and the
  // sound stop, the places are drawn, each payment reaches the credit label,
  // the banner is drawn and the return is armed; then the tick goes on and
  // the horses are erased and drawn once more. Every later tick does nothing.
  void endTickRunsItsStepsInOrder() {
    WatchedRace race;
    GameState& state = race.state;
    state.Credit = 30;
    state.Bet[0] = 10;
    state.Odds[0] = 2;
    state.Bet[galop::PairBetSlot(5)] = 20;  // pair 1-7: horse 7, rated 8, is second
    state.Odds[galop::PairOddsSlot(5)] = 5;
    race.Start();

    int endedOn = 0;
    for (int t = 1; t <= galop::kEndTick; ++t) {
      race.log.clear();
      if (race.Tick()) {
        QCOMPARE(endedOn, 0);
        endedOn = t;
      }
    }
    QCOMPARE(endedOn, galop::kEndTick);
    QCOMPARE(race.log, (std::vector<std::string>{"stop timer", "stop sound", "places", "Label6= 50",
                                                 "Label6= 150", "banner won", "arm return", "erase",
                                                 "draw frame 0"}));
    QCOMPARE(state.Credit, std::int64_t{150});

    // A finished race is left alone: no more draws, no second payout.
    race.log.clear();
    QVERIFY(!race.Tick());
    QVERIFY(race.log.empty());
    QCOMPARE(state.Credit, std::int64_t{150});
    QCOMPARE(state.RaceTick, 199);
    QCOMPARE(race.rnd.Remaining(), std::size_t{0});
  }

  // An ordinary tick only erases and draws, and nothing is paid without a stake.
  void lostRaceShowsTheLoseBanner() {
    WatchedRace race;
    race.Start();
    race.Tick();
    QCOMPARE(race.log, (std::vector<std::string>{"erase", "draw frame 1"}));
    race.log.clear();
    QVERIFY(!galop::RunRace(race.state, race.rnd, race.view, race.panel));
    QVERIFY(std::find(race.log.begin(), race.log.end(), "banner lost") != race.log.end());
    QVERIFY(std::none_of(race.log.begin(), race.log.end(),
                         [](const std::string& entry) { return entry.starts_with("Label6"); }));
  }
};

QTEST_APPLESS_MAIN(RaceRunTest)
#include "tst_race_run.moc"
