// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "BettingPanel.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "Language.h"
#include "PanelFont.h"
#include "RaceScreen.h"
#include "ScriptedRandom.h"

using galop::Game;
using galop::test::FakeSoundService;
using galop::test::ScriptedRandom;

namespace {

// A card where horse 1 is rated 9 and the rest 2.
void PushCard(ScriptedRandom& rnd) {
  rnd.Push(0.99f);
  rnd.Push(6, 0.0f);
}

// The boost: n = 8, so nine passes, all on horse 1.
void PushBoostAllOnHorseOne(ScriptedRandom& rnd) {
  rnd.Push(0.0f);
  rnd.Push(9, 0.0f);
}

QString Caption(QAbstractButton* b) {
  return b->text();
}

}  // namespace

class GameFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    galop::InstallPanelFontSubstitutes();
    // The panel's captions as the game was made: Japanese, chosen explicitly.
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
  }

  void startupShowsOnlyThePanelWithTheFirstCard() {
    ScriptedRandom rnd;
    PushCard(rnd);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();

    auto& panel = game.Panel();
    QVERIFY(panel.isVisible());
    QVERIFY(game.Race() == nullptr);
    QCOMPARE(Caption(panel.StartButton()), QString::fromUtf8("第  1 レース　スタート"));
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral(" 100"));
    QCOMPARE(panel.OddsLabel(0)->text(), QStringLiteral("2"));    // rated 9: shows 11 - 9
    QCOMPARE(panel.OddsLabel(1)->text(), QStringLiteral("9"));    // rated 2
    QCOMPARE(panel.OddsLabel(7)->text(), QStringLiteral("9"));    // pair 1-2: 20 - 11
    QCOMPARE(panel.OddsLabel(27)->text(), QStringLiteral("16"));  // pair 6-7: 20 - 4
    for (int slot = 0; slot <= 28; ++slot)
      if (slot != 7) QVERIFY(Caption(panel.BetButton(slot)).isEmpty());
    QCOMPARE(rnd.Reseeds(), 1);
    QVERIFY(sound.calls.isEmpty());

    // The race's sounds are read once the panel is up, not at the first
    // race start, where the file work would hold up the fanfare.
    QVERIFY(sound.lengthsAsked.isEmpty());
    QTRY_VERIFY(sound.lengthsAsked.contains(QStringLiteral("trumpet.wav")) &&
                sound.lengthsAsked.contains(QStringLiteral("hizume.wav")));
    QVERIFY(sound.calls.isEmpty());
  }

  void stakesByMouseAndKeyboardWithTheirCapsAndReset() {
    ScriptedRandom rnd;
    PushCard(rnd);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    auto& panel = game.Panel();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    QTest::mouseClick(panel.BetButton(0), Qt::LeftButton);
    QCOMPARE(Caption(panel.BetButton(0)), QStringLiteral("10"));
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral("90"));  // plain text after a stake

    // The keyboard: focus starts on the pair 6-7 button; Space and Enter stake.
    panel.activateWindow();
    panel.BetButton(28)->setFocus();
    QTest::keyClick(panel.BetButton(28), Qt::Key_Space);
    QTest::keyClick(panel.BetButton(28), Qt::Key_Return);
    QCOMPARE(Caption(panel.BetButton(28)), QStringLiteral("20"));
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral("70"));

    // The credit runs out: seven more stakes, then clicks do nothing.
    for (int i = 0; i < 9; ++i) QTest::mouseClick(panel.BetButton(3), Qt::LeftButton);
    QCOMPARE(Caption(panel.BetButton(3)), QStringLiteral("70"));
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral("0"));
    QCOMPARE(game.State().Credit, 0);

    QTest::mouseClick(panel.ResetButton(), Qt::LeftButton);  // RESET
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral("100"));
    for (int slot : {0, 3, 28}) QVERIFY(Caption(panel.BetButton(slot)).isEmpty());

    // The per-bet cap: the eleventh click on one bet is refused.
    for (int i = 0; i < 11; ++i) QTest::mouseClick(panel.BetButton(5), Qt::LeftButton);
    QCOMPARE(Caption(panel.BetButton(5)), QStringLiteral("100"));
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral("0"));
  }

  void aWholeRaceComesBackToTheNextCardWithThePayout() {
    ScriptedRandom rnd;
    PushCard(rnd);
    PushBoostAllOnHorseOne(rnd);
    rnd.Push(7 * 199, 0.3f);  // every step: 0.3 x rating x 10
    PushCard(rnd);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    auto& panel = game.Panel();

    QTest::mouseClick(panel.BetButton(0), Qt::LeftButton);  // win 1, odds 1
    QTest::mouseClick(panel.BetButton(0), Qt::LeftButton);
    QTest::mouseClick(panel.BetButton(8), Qt::LeftButton);  // pair 1-2, odds 9
    QCOMPARE(game.State().Credit, 70);

    QTest::mouseClick(panel.StartButton(), Qt::LeftButton);
    galop::RaceScreen* race = game.Race();
    QVERIFY(race != nullptr);
    QVERIFY(!panel.isVisible());
    QVERIFY(race->isVisible());
    QVERIFY(!panel.StartButton()->isEnabled());
    QCOMPARE(sound.calls.value(0), QStringLiteral("once:trumpet.wav"));
    // The race clock is set to its pace of 90 ms a tick, and the result is
    // shown for 10 s: the numbers themselves, so a changed constant shows too.
    QCOMPARE(race->RaceTickInterval(), 90);
    QCOMPARE(race->ReturnTimerInterval(), 0);

    QSignalSpy returned(race, &galop::RaceScreen::returnTimerFired);
    for (int tick = 1; tick <= 199; ++tick) {
      race->RaceTimerTick();
      QVERIFY2(!(panel.isVisible() && race->isVisible()), "both screens shown");
    }
    QCOMPARE(game.State().HorseRank[1], 0);
    QCOMPARE(game.State().HorseRank[2], 1);
    QCOMPARE(game.State().Credit, 70 + 20 * 1 + 10 * 9);
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral(" 180"));
    QCOMPARE(sound.calls.last(), QStringLiteral("stop"));
    QVERIFY(race->isVisible());  // the result stays up until the return timer
    QCOMPARE(race->RaceTickInterval(), 0);
    QCOMPARE(race->ReturnTimerInterval(), 10000);

    race->RaceTimerTick();  // a late tick after the end changes nothing
    QCOMPARE(game.State().RaceTick, 199);
    QCOMPARE(game.State().Credit, 180);

    race->ReturnTimerTick();
    QCOMPARE(returned.count(), 1);
    QVERIFY(panel.isVisible());
    QVERIFY(!race->isVisible());
    QVERIFY(panel.StartButton()->isEnabled());
    QCOMPARE(Caption(panel.StartButton()), QString::fromUtf8("第   2  レース　スタート"));
    QCOMPARE(panel.CreditLabel()->text(), QStringLiteral(" 180"));
    for (int slot = 0; slot <= 28; ++slot)
      if (slot != 7) QVERIFY(Caption(panel.BetButton(slot)).isEmpty());
    QCOMPARE(rnd.Remaining(), std::size_t{0});
  }

  // A keyboard player starts a race with Space and, when the panel comes
  // back, presses Space again to go on: the next race starts and the game
  // goes on. Disabling the start button for the race passes the focus on to
  // the quit button; left there, that second Space would end the game.
  void spaceAfterARaceStartsTheNextOneInsteadOfQuitting() {
    ScriptedRandom rnd;
    PushCard(rnd);
    PushBoostAllOnHorseOne(rnd);
    rnd.Push(7 * 199, 0.3f);
    PushCard(rnd);
    PushBoostAllOnHorseOne(rnd);
    FakeSoundService sound;
    Game game(rnd, sound);
    QSignalSpy ended(&game, &Game::ended);
    game.Start();
    auto& panel = game.Panel();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel, 30000));
    panel.StartButton()->setFocus();
    QTest::keyClick(panel.StartButton(), Qt::Key_Space);
    galop::RaceScreen* race = game.Race();
    QVERIFY(race != nullptr && race->isVisible());
    for (int tick = 1; tick <= 199; ++tick) race->RaceTimerTick();
    race->ReturnTimerTick();
    QVERIFY(panel.isVisible());

    QCOMPARE(panel.focusWidget(), panel.StartButton());
    QTest::keyClick(panel.focusWidget(), Qt::Key_Space);
    QCOMPARE(ended.count(), 0);
    QVERIFY(race->isVisible());
    QCOMPARE(game.State().RaceNumber, 2);
  }

  void quitStopsTheSoundAndEndsTheGame() {
    ScriptedRandom rnd;
    PushCard(rnd);
    FakeSoundService sound;
    Game game(rnd, sound);
    QSignalSpy ended(&game, &Game::ended);
    game.Start();
    QTest::mouseClick(game.Panel().QuitButton(), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(sound.calls.value(0), QStringLiteral("stop"));
    QVERIFY(!game.Panel().isVisible());
  }

  void closingEitherWindowEndsTheGame_data() {
    QTest::addColumn<bool>("duringRace");
    QTest::newRow("betting panel") << false;
    QTest::newRow("race screen") << true;
  }

  void closingEitherWindowEndsTheGame() {
    QFETCH(bool, duringRace);
    ScriptedRandom rnd;
    PushCard(rnd);
    PushBoostAllOnHorseOne(rnd);
    FakeSoundService sound;
    Game game(rnd, sound);
    QSignalSpy ended(&game, &Game::ended);
    game.Start();
    if (duringRace) {
      QTest::mouseClick(game.Panel().StartButton(), Qt::LeftButton);
      game.Race()->close();
      QVERIFY(!game.Race()->isVisible());
      QCOMPARE(sound.calls.last(), QStringLiteral("stop"));
    } else {
      game.Panel().close();
    }
    QCOMPARE(ended.count(), 1);
    QVERIFY(!game.Panel().isVisible());
  }
};

QTEST_MAIN(GameFlowTest)
#include "tst_game_flow.moc"
