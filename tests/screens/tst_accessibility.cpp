#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include "BettingPanel.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "Language.h"
#include "PanelFont.h"
#include "RaceScreen.h"
#include "RandomSource.h"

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
    // The panel's captions as the game was made: Japanese, chosen explicitly.
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
    QAccessible::setActive(true);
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
    QPushButton* button = control == "Command3"   ? panel.Command3()
                          : control == "Command4" ? panel.Command4()
                                                  : panel.Command1(control.toInt());
    QAccessibleInterface* face = Accessible(button);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), name);
    QVERIFY(face->actionInterface() != nullptr);
    QVERIFY(
        face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }

  // 28 bets, 28 different names: none is missing or said twice.
  void everyBetButtonHasItsOwnName() {
    BettingPanel panel;
    QSet<QString> names;
    for (int slot = 0; slot <= 28; ++slot)
      if (slot != 7) names.insert(Name(panel.Command1(slot)));
    QCOMPARE(names.size(), 28);
    QVERIFY(!names.contains(QString()));
  }

  void stakesAndValuesFollowTheCaptions() {
    BettingPanel panel;
    QCOMPARE(Description(panel.Command1(16)), QStringLiteral("No stake"));
    panel.SetBetCaption(16, "30");
    QCOMPARE(Description(panel.Command1(16)), QStringLiteral("Stake 30"));
    QCOMPARE(Name(panel.Command1(16)), QStringLiteral("Bet on pair 2-5"));  // the name stays
    panel.SetBetCaption(16, "");
    QCOMPARE(Description(panel.Command1(16)), QStringLiteral("No stake"));

    QAccessibleInterface* odds = Accessible(panel.Label4(2));
    QCOMPARE(odds->role(), QAccessible::StaticText);
    QCOMPARE(odds->text(QAccessible::Name), QStringLiteral("Odds for horse 3 to win"));
    panel.SetOddsLabel(2, "12");
    QCOMPARE(odds->text(QAccessible::Description), QStringLiteral("12"));
    QCOMPARE(Name(panel.Label4(15)), QStringLiteral("Odds for pair 2-5"));  // odds slot 7 + 8
    panel.SetOddsLabel(15, "45");
    QCOMPARE(Description(panel.Label4(15)), QStringLiteral("45"));

    // The credit's leading space after a payout is not read out.
    QCOMPARE(Name(panel.Label6()), QStringLiteral("Credit"));
    panel.SetCreditLabel(" 100");
    QCOMPARE(Description(panel.Label6()), QStringLiteral("100"));
    panel.SetCreditLabel("90");
    QCOMPARE(Description(panel.Label6()), QStringLiteral("90"));
  }

  void startButtonNamesTheRaceOfEachCard_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::newRow("before the first card") << ""
                                           << "Start race";
    QTest::newRow("first card") << QString::fromUtf8("第  1 レース　スタート") << "Start race 1";
    QTest::newRow("later card") << QString::fromUtf8("第   2  レース　スタート") << "Start race 2";
    QTest::newRow("two digits") << QString::fromUtf8("第   12  レース　スタート")
                                << "Start race 12";
  }
  void startButtonNamesTheRaceOfEachCard() {
    QFETCH(QString, caption);
    QFETCH(QString, name);
    BettingPanel panel;
    panel.SetStartCaption(caption.toStdString());
    QCOMPARE(Accessible(panel.Command2())->role(), QAccessible::Button);
    QCOMPARE(Name(panel.Command2()), name);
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
    QCOMPARE(QApplication::focusWidget(), panel.Command1(28));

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
      heard << Name(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && heard.size() < 100);
    QCOMPARE(heard, ring);

    // Stake on pair 6-7 with Space, then Shift+Tab three times to the start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The stake comes first; the bet's true odds may follow it.
    QCOMPARE(Description(panel.Command1(28)).section(QStringLiteral(". "), 0, 0),
             QStringLiteral("Stake 10"));
    QCOMPARE(Description(panel.Label6()), QStringLiteral("90"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), panel.Command2());
    QTest::keyClick(panel.Command2(), Qt::Key_Space);
    QVERIFY(!panel.isVisible());
    QVERIFY(game.Race() != nullptr && game.Race()->isVisible());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
