// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include "BettingPanel.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "Language.h"
#include "PanelFont.h"
#include "RaceScreen.h"
#include "RandomSource.h"
#include "Replay.h"
#include "WindowAccessibility.h"

using galop::BettingPanel;
using galop::Game;
using galop::test::FakeSoundService;

namespace {

QAccessibleInterface* Accessible(QWidget* control) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  if (face == nullptr) qFatal("no accessible interface");
  return face;
}

QString Name(QWidget* control) {
  return Accessible(control)->text(QAccessible::Name);
}

QString Description(QWidget* control) {
  return Accessible(control)->text(QAccessible::Description);
}

}  // namespace

// What a screen reader finds on the betting panel, and that the game can be
// played with the keyboard alone.
class AccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    galop::InstallPanelFontSubstitutes();
    // The names are checked in English, the language they are written in;
    // namesFollowTheLanguage checks that a Japanese player hears Japanese.
    galop::ChooseLanguage(galop::LanguageChoice::English);
    galop::InstallWindowAccessibility();
    QAccessible::setActive(true);
  }

  // The panel is a frame, and what a screen reader walks through in it is
  // the named controls and headings: no bare caption ("1", "3..x") beside a
  // bet, no separator.
  void panelIsAFrameOfNamedControls() {
    BettingPanel panel;
    QAccessibleInterface* frame = Accessible(&panel);
    QCOMPARE(frame->role(), QAccessible::Window);
    QStringList read;
    for (int i = 0; i < frame->childCount(); ++i) {
      QAccessibleInterface* child = frame->child(i);
      QVERIFY(child != nullptr);
      QCOMPARE(frame->indexOfChild(child), i);
      read << child->text(QAccessible::Name);
    }
    QCOMPARE(read.size(), 28 + 3 + 28 + 1 + 3);  // bets, start/quit/reset, odds, credit, headings
    for (const QString& name : read)
      QVERIFY2(name.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))), qPrintable(name));
    QCOMPARE(Accessible(panel.BetNameLabel(16))->parent()->role(), QAccessible::Window);
    QVERIFY(frame->indexOfChild(Accessible(panel.BetNameLabel(16))) < 0);
    QVERIFY(frame->indexOfChild(Accessible(panel.PairNameLabel(21))) < 0);

    galop::test::FakeSoundService sound;
    galop::GameState state;
    galop::StdRandomSource rnd(1);
    galop::NoPanelTexts texts;
    galop::RaceScreen race(state, rnd, sound, texts);
    QCOMPARE(Accessible(&race)->role(), QAccessible::Window);
  }

  void buttonsSayWhatTheyDo_data() {
    QTest::addColumn<QString>("control");  // "Command1(i)" by bet slot, or Command2..4
    QTest::addColumn<QString>("name");
    QTest::newRow("win 1") << "0"
                           << "Bet on horse 1 to win";
    QTest::newRow("win 3") << "2"
                           << "Bet on horse 3 to win";
    QTest::newRow("win 7") << "6"
                           << "Bet on horse 7 to win";
    QTest::newRow("pair 1-2") << "8"
                              << "Bet on pair 1-2";
    QTest::newRow("pair 2-5") << "16"
                              << "Bet on pair 2-5";
    QTest::newRow("pair 6-7") << "28"
                              << "Bet on pair 6-7";
    QTest::newRow("quit") << "Command3"
                          << "Quit";
    QTest::newRow("reset") << "Command4"
                           << "Reset all stakes";
  }
  void buttonsSayWhatTheyDo() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    BettingPanel panel;
    QPushButton* button = control == "Command3"   ? panel.QuitButton()
                          : control == "Command4" ? panel.ResetButton()
                                                  : panel.BetButton(control.toInt());
    QAccessibleInterface* face = Accessible(button);
    QCOMPARE(face->role(), QAccessible::Button);
    // What the button is; a bet's figures follow it.
    QCOMPARE(face->text(QAccessible::Name).section(QStringLiteral(": "), 0, 0), name);
    QVERIFY(face->actionInterface() != nullptr);
    QVERIFY(
        face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }

  // What a screen reader says comes in the language the game shows, and
  // changes with it, without a new panel.
  void namesFollowTheLanguage() {
    BettingPanel panel;
    panel.SetStartCaption(2, galop::StartCaptionSpacing::LaterCard);
    panel.SetBetCaption(16, "30");
    panel.SetOddsLabel(0, "4");
    panel.SetOddsLabel(27, "12");
    panel.SetCreditLabel("70");
    const auto heard = [&] {
      return QStringList{Name(panel.BetButton(0)),         Name(panel.OddsLabel(27)),
                         Name(panel.StartButton()),        Name(panel.QuitButton()),
                         Name(panel.ResetButton()),        Name(panel.CreditLabel()),
                         Description(panel.BetButton(16)), Description(panel.BetButton(0))};
    };
    const QStringList english{"Bet on horse 1 to win: no stake, odds 4, pays 3 per credit",
                              "Odds for pair 6-7: odds 12, pays 12 per credit",
                              "Start race 2",
                              "Quit",
                              "Reset all stakes",
                              "Credit 70",
                              "Stake 30",
                              "No stake"};
    QCOMPARE(heard(), english);
    const auto backToEnglish =
        qScopeGuard([] { galop::ChooseLanguage(galop::LanguageChoice::English); });
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
    QTRY_VERIFY_WITH_TIMEOUT(Name(panel.QuitButton()) != QLatin1String("Quit"), 30000);
    const QStringList japanese = heard();
    for (qsizetype i = 0; i < japanese.size(); ++i) {
      // Every word is Japanese; the figures stay figures.
      QVERIFY2(japanese[i] != english[i], qPrintable(japanese[i]));
      QVERIFY2(!japanese[i].contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
               qPrintable(japanese[i]));
    }
    QVERIFY(japanese[2].contains(u'2'));
    QVERIFY(japanese[6].contains(QStringLiteral("30")));
  }

  // 28 bets, 28 different names: none is missing or said twice.
  void everyBetButtonHasItsOwnName() {
    BettingPanel panel;
    QSet<QString> names;
    for (int slot = 0; slot <= 28; ++slot)
      if (slot != 7) names.insert(Name(panel.BetButton(slot)));
    QCOMPARE(names.size(), 28);
    QVERIFY(!names.contains(QString()));
  }

  // A bet is named with what stands on it and what its odds label prints,
  // and what a credit on it pays: one less than the label for a win, the
  // label for a pair. The names follow every new stake, card and credit.
  void namesCarryTheFigures_data() {
    QTest::addColumn<int>("betSlot");
    QTest::addColumn<QString>("stake");
    QTest::addColumn<QString>("odds");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("label");
    QTest::newRow("win, no stake") << 2 << ""
                                   << "4"
                                   << "Bet on horse 3 to win: no stake, odds 4, pays 3 per credit"
                                   << "Odds for horse 3 to win: odds 4, pays 3 per credit";
    QTest::newRow("win, two digits")
        << 6 << "100"
        << "12"
        << "Bet on horse 7 to win: stake 100, odds 12, pays 11 per credit"
        << "Odds for horse 7 to win: odds 12, pays 11 per credit";
    // Pair 2-5 is bet slot 16, odds slot 15.
    QTest::newRow("pair") << 16 << "30"
                          << "45"
                          << "Bet on pair 2-5: stake 30, odds 45, pays 45 per credit"
                          << "Odds for pair 2-5: odds 45, pays 45 per credit";
  }
  void namesCarryTheFigures() {
    QFETCH(int, betSlot);
    QFETCH(QString, stake);
    QFETCH(QString, odds);
    QFETCH(QString, button);
    QFETCH(QString, label);
    BettingPanel panel;
    const int oddsSlot = betSlot < 7 ? betSlot : betSlot - 1;
    panel.SetBetCaption(betSlot, stake.toStdString());
    panel.SetOddsLabel(oddsSlot, odds.toStdString());
    QCOMPARE(Name(panel.BetButton(betSlot)), button);
    QCOMPARE(Name(panel.OddsLabel(oddsSlot)), label);
    QCOMPARE(Accessible(panel.OddsLabel(oddsSlot))->role(), QAccessible::StaticText);
    // The description keeps the figure alone, for the true odds to follow.
    QCOMPARE(Description(panel.OddsLabel(oddsSlot)), odds);
    QCOMPARE(Description(panel.BetButton(betSlot)),
             stake.isEmpty() ? QStringLiteral("No stake") : QStringLiteral("Stake ") + stake);

    // A new card's odds reach the button too, and a stake taken back.
    panel.SetOddsLabel(oddsSlot, " 8");
    panel.SetBetCaption(betSlot, "");
    QVERIFY2(Name(panel.BetButton(betSlot))
                 .endsWith(QStringLiteral(": no stake, odds 8, pays ") + (betSlot < 7 ? "7" : "8") +
                           " per credit"),
             qPrintable(Name(panel.BetButton(betSlot))));
  }

  void creditIsInItsName() {
    BettingPanel panel;
    // The credit's leading space after a payout is not read out.
    panel.SetCreditLabel(" 100");
    QCOMPARE(Name(panel.CreditLabel()), QStringLiteral("Credit 100"));
    panel.SetCreditLabel("0");
    QCOMPARE(Name(panel.CreditLabel()), QStringLiteral("Credit 0"));
    QCOMPARE(Description(panel.CreditLabel()), QStringLiteral("0"));
  }

  // A press the rules refuse is told on the pressed button, with the reason
  // that holds: a full bet first, then the credit. The reason goes with the
  // button's next figures.
  void refusedStakeIsTold() {
    galop::StdRandomSource rnd(7);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    BettingPanel& panel = game.Panel();
    QPushButton* win1 = panel.BetButton(0);
    for (int i = 0; i < 10; ++i) win1->click();
    QCOMPARE(game.State().Bet[0], 100);
    QCOMPARE(game.State().Credit, 0);
    // Full and no credit left: more credit would not help, so the full bet is said.
    const QString full = Name(win1);
    win1->click();
    QCOMPARE(game.State().Bet[0], 100);
    QCOMPARE(Name(win1), full + QStringLiteral(". 100 is the most on one bet"));

    QPushButton* pair = panel.BetButton(16);
    const QString empty = Name(pair);
    pair->click();
    QCOMPARE(game.State().Bet[16], 0);
    QCOMPARE(Name(pair), empty + QStringLiteral(". Not enough credit"));

    panel.ResetButton()->click();
    QCOMPARE(game.State().Credit, 100);
    const int odds = panel.OddsLabel(0)->text().trimmed().toInt();
    QCOMPARE(Name(win1),
             QStringLiteral("Bet on horse 1 to win: no stake, odds %1, pays %2 per credit")
                 .arg(odds)
                 .arg(odds - 1));
  }

  void startButtonNamesTheRaceOfEachCard_data() {
    QTest::addColumn<int>("race");
    QTest::addColumn<galop::StartCaptionSpacing>("spacing");
    QTest::addColumn<QString>("name");
    QTest::newRow("before the first card")
        << 0 << galop::StartCaptionSpacing::FirstCard << "Start race";
    QTest::newRow("first card") << 1 << galop::StartCaptionSpacing::FirstCard << "Start race 1";
    QTest::newRow("later card") << 2 << galop::StartCaptionSpacing::LaterCard << "Start race 2";
    QTest::newRow("two digits") << 12 << galop::StartCaptionSpacing::LaterCard << "Start race 12";
  }
  void startButtonNamesTheRaceOfEachCard() {
    QFETCH(int, race);
    QFETCH(galop::StartCaptionSpacing, spacing);
    QFETCH(QString, name);
    BettingPanel panel;
    if (race > 0) panel.SetStartCaption(race, spacing);
    QCOMPARE(Accessible(panel.StartButton())->role(), QAccessible::Button);
    QCOMPARE(Name(panel.StartButton()), name);
  }

  // Tab from the first focus walks every button once, in the panel's order,
  // as a screen reader user hears it, and comes back round; Shift+Tab walks
  // back across the seam; Space stakes and starts a race.
  void keyboardAloneReachesEveryButtonAndPlays() {
    galop::StdRandomSource rnd(7);
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    BettingPanel& panel = game.Panel();
    panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QCOMPARE(QApplication::focusWidget(), panel.BetButton(28));

    // The ring: the pairs from 6-7 down to 1-2, the wins from 7 down to 1,
    // then start, quit and reset.
    QStringList ring;
    for (int first = 6; first >= 1; --first) {
      for (int second = 7; second > first; --second)
        ring << QStringLiteral("Bet on pair %1-%2").arg(first).arg(second);
    }
    for (int horse = 7; horse >= 1; --horse)
      ring << QStringLiteral("Bet on horse %1 to win").arg(horse);
    ring << "Start race 1"
         << "Quit"
         << "Reset all stakes";

    QStringList heard;
    QWidget* first = QApplication::focusWidget();
    do {
      heard << Name(QApplication::focusWidget()).section(QStringLiteral(": "), 0, 0);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && heard.size() < 100);
    QCOMPARE(heard, ring);

    // Stake on pair 6-7 with Space, then Shift+Tab three times to the start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The stake comes first; the bet's true odds may follow it.
    QCOMPARE(Description(panel.BetButton(28)).section(QStringLiteral(". "), 0, 0),
             QStringLiteral("Stake 10"));
    QCOMPARE(Description(panel.CreditLabel()), QStringLiteral("90"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), panel.StartButton());
    QTest::keyClick(panel.StartButton(), Qt::Key_Space);
    QVERIFY(!panel.isVisible());
    QVERIFY(game.Race() != nullptr && game.Race()->isVisible());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
