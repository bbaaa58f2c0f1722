// SPDX-License-Identifier: MIT
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "BettingPanel.h"
#include "CardSeededRandom.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "HistoryStore.h"
#include "Language.h"
#include "PanelFont.h"
#include "RaceScreen.h"
#include "RacesKeptAtOnce.h"

using galop::Game;
using galop::test::FakeSoundService;

namespace {

constexpr int kRaceLimitMs = 30000;

// Runs the race that has just been started at full speed and waits for its
// settlement; the result stays on the screen until the return is asked for.
bool RunToSettlement(Game& game) {
  galop::RaceScreen* race = game.Race();
  if (race == nullptr) return false;
  QSignalSpy settled(race, &galop::RaceScreen::raceSettled);
  race->SetRaceTickInterval(1);
  return settled.wait(kRaceLimitMs);
}

// What the player sees and keeps on the panel.
struct PanelView {
  galop::GameState state;
  QStringList texts;

  static PanelView Of(Game& game) {
    PanelView view{game.State(), {}};
    galop::BettingPanel& panel = game.Panel();
    view.texts << panel.CreditLabel()->text() << panel.StartButton()->text();
    for (int slot = 0; slot <= 28; ++slot)
      if (slot != 7) view.texts << panel.BetButton(slot)->text();
    for (int slot = 0; slot < 28; ++slot) view.texts << panel.OddsLabel(slot)->text();
    return view;
  }
};

}  // namespace

class ReplayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    galop::InstallPanelFontSubstitutes();
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
  }

  // A stake keeps the true odds only if they were on the panel when it was
  // placed: a player who stakes and starts at once keeps the stake without
  // them, even when they reach the panel during the race.
  void stakesKeepOnlyTheTrueOddsOnViewWhenPlaced() {
    QTemporaryDir dir;
    galop::HistoryStore history(dir.filePath(QStringLiteral("history.sqlite")));
    galop::CardSeededRandom rnd(31);
    FakeSoundService sound;
    Game game(rnd, sound);
    galop::test::KeepRacesAtOnce(game, history);
    game.Start();
    // The tooltip the bets carry until the card's figures are in.
    const QString waiting = game.Panel().BetButton(0)->toolTip();
    game.Panel().BetButton(0)->click();
    game.Panel().StartButton()->click();
    // The race waits while the figures arrive.
    game.Race()->SetRaceTickInterval(0);
    QTRY_VERIFY_WITH_TIMEOUT(game.Panel().BetButton(0)->toolTip() != waiting, kRaceLimitMs);
    QVERIFY(RunToSettlement(game));
    QVERIFY(game.LastRace().has_value());
    QCOMPARE(game.LastRace()->stakes.size(), std::size_t{1});
    QVERIFY(!game.LastRace()->stakes[0].trueOddsReady);

    // The next card comes with its figures; the player stakes.
    game.Race()->ReturnTimerTick();
    QVERIFY(game.Panel().BetButton(1)->toolTip() != waiting);
    game.Panel().BetButton(1)->click();
    game.Panel().StartButton()->click();
    QVERIFY(RunToSettlement(game));
    QCOMPARE(game.LastRace()->stakes.size(), std::size_t{1});
    QVERIFY(game.LastRace()->stakes[0].trueOddsReady);
    QVERIFY(game.LastRace()->stakes[0].hitRate > 0.0);

    const std::vector<galop::RaceRecord> kept = history.LoadAll();
    QCOMPARE(kept.size(), std::size_t{2});
    QVERIFY(!kept[0].stakes.at(0).trueOddsReady);
    QVERIFY(kept[1].stakes.at(0).trueOddsReady);
  }

  // A race replayed from its record is the race that was run, to the last
  // pixel of its result; the panel comes back untouched and nothing is kept.
  void replayRunsTheRaceAgainAndLeavesTheGameAlone_data() {
    QTest::addColumn<quint64>("gameSeed");
    QTest::addColumn<QList<int>>("betSlots");
    QTest::newRow("win bets") << quint64(7) << QList<int>{0, 3, 6};
    QTest::newRow("pairs") << quint64(20240611) << QList<int>{8, 15, 28, 1};
    QTest::newRow("no stake") << quint64(99) << QList<int>{};
  }

  void replayRunsTheRaceAgainAndLeavesTheGameAlone() {
    QFETCH(quint64, gameSeed);
    QFETCH(QList<int>, betSlots);
    QTemporaryDir dir;
    galop::HistoryStore history(dir.filePath(QStringLiteral("history.sqlite")));
    QVERIFY(history.IsEnabled());
    galop::CardSeededRandom rnd(gameSeed);
    FakeSoundService sound;
    Game game(rnd, sound);
    galop::test::KeepRacesAtOnce(game, history);
    game.Start();

    for (int slot : betSlots) game.Panel().BetButton(slot)->click();
    const galop::GameState atStart = game.State();
    game.Panel().StartButton()->click();
    QVERIFY(RunToSettlement(game));
    const QImage original = game.Race()->grab().toImage();
    const galop::GameState settled = game.State();

    // The record tells the race as it was run.
    QVERIFY(game.LastRace().has_value());
    const galop::RaceRecord race = *game.LastRace();
    QCOMPARE(race.seed, std::uint64_t(*atStart.CardSeed));
    QCOMPARE(race.raceNumber, 1);
    QCOMPARE(race.creditBefore, std::int64_t(100));
    QCOMPARE(race.creditAfter, settled.Credit);
    QCOMPARE(race.payout, settled.Credit - atStart.Credit);
    QCOMPARE(int(race.stakes.size()), int(betSlots.size()));
    for (int h = 1; h <= galop::kHorses; ++h) {
      QCOMPARE(race.ratings[std::size_t(h - 1)], int(atStart.HorseRating[h]));
      QCOMPARE(race.places[std::size_t(h - 1)], settled.HorseRank[h]);
    }
    const std::vector<galop::RaceRecord> kept = history.LoadAll();
    QCOMPARE(int(kept.size()), 1);
    QCOMPARE(kept.front().creditAfter, race.creditAfter);

    // Back on the next card, with a stake down, the replay starts.
    game.Race()->ReturnTimerTick();
    QVERIFY(game.Panel().isVisible());
    game.Panel().BetButton(2)->click();
    const PanelView before = PanelView::Of(game);

    QVERIFY(game.Replay(race));
    QVERIFY(!game.Panel().isVisible());
    QVERIFY(game.Race()->isVisible());
    // Only from the panel: not while a race is on.
    QVERIFY(!game.Replay(race));
    QVERIFY(RunToSettlement(game));
    QCOMPARE(game.Race()->grab().toImage(), original);
    // The fanfare and the hoof-beats played for the replay too.
    QCOMPARE(sound.calls.count(QStringLiteral("once:trumpet.wav")), 2);
    QCOMPARE(sound.calls.count(QStringLiteral("loop:hizume.wav")), 2);

    game.Race()->ReturnTimerTick();
    QVERIFY(game.Panel().isVisible());
    QVERIFY(!game.Race()->isVisible());
    const PanelView after = PanelView::Of(game);
    QCOMPARE(after.texts, before.texts);
    QCOMPARE(after.state.Credit, before.state.Credit);
    QCOMPARE(after.state.RaceNumber, before.state.RaceNumber);
    QCOMPARE(after.state.CardSeed, before.state.CardSeed);
    QVERIFY(after.state.Bet == before.state.Bet);
    QVERIFY(after.state.Odds == before.state.Odds);
    QVERIFY(after.state.HorseRating == before.state.HorseRating);
    QCOMPARE(int(history.LoadAll().size()), 1);
    QCOMPARE(game.LastRace()->id, race.id);

    // The game goes on from where it was: its next race is kept.
    game.Panel().StartButton()->click();
    QVERIFY(RunToSettlement(game));
    QCOMPARE(int(history.LoadAll().size()), 2);
    QCOMPARE(game.LastRace()->raceNumber, 2);
  }

  // A record whose card does not follow from its seed is not run as some
  // other race.
  void aRecordThatDoesNotMatchItsSeedIsRefused() {
    galop::CardSeededRandom rnd(5);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    game.Panel().StartButton()->click();
    QVERIFY(RunToSettlement(game));
    game.Race()->ReturnTimerTick();
    galop::RaceRecord race = *game.LastRace();
    race.ratings[0] = race.ratings[0] == 9 ? 2 : race.ratings[0] + 1;
    QVERIFY(!game.Replay(race));
    QVERIFY(game.Panel().isVisible());
    QVERIFY(!game.Replaying());
  }
};

QTEST_MAIN(ReplayTest)
#include "tst_replay.moc"
