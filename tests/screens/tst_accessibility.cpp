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
    QPushButton* button = control == "Command3"   ? panel.quitButton()
                          : control == "Command4" ? panel.resetButton()
                                                  : panel.betButton(control.toInt());
    QAccessibleInterface* face = Accessible(button);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), name);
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
    const auto heard = [&] {
      return QStringList{Name(panel.betButton(0)),         Name(panel.oddsLabel(27)),
                         Name(panel.startButton()),        Name(panel.quitButton()),
                         Name(panel.resetButton()),        Name(panel.creditLabel()),
                         Description(panel.betButton(16)), Description(panel.betButton(0))};
    };
    const QStringList english{"Bet on horse 1 to win",
                              "Odds for pair 6-7",
                              "Start race 2",
                              "Quit",
                              "Reset all stakes",
                              "Credit",
                              "Stake 30",
                              "No stake"};
    QCOMPARE(heard(), english);
    const auto backToEnglish =
        qScopeGuard([] { galop::ChooseLanguage(galop::LanguageChoice::English); });
    galop::ChooseLanguage(galop::LanguageChoice::Japanese);
    QTRY_VERIFY_WITH_TIMEOUT(Name(panel.quitButton()) != QLatin1String("Quit"), 30000);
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
      if (slot != 7) names.insert(Name(panel.betButton(slot)));
    QCOMPARE(names.size(), 28);
    QVERIFY(!names.contains(QString()));
  }

  void stakesAndValuesFollowTheCaptions() {
    BettingPanel panel;
    QCOMPARE(Description(panel.betButton(16)), QStringLiteral("No stake"));
    panel.SetBetCaption(16, "30");
    QCOMPARE(Description(panel.betButton(16)), QStringLiteral("Stake 30"));
    QCOMPARE(Name(panel.betButton(16)), QStringLiteral("Bet on pair 2-5"));  // the name stays
    panel.SetBetCaption(16, "");
    QCOMPARE(Description(panel.betButton(16)), QStringLiteral("No stake"));

    QAccessibleInterface* odds = Accessible(panel.oddsLabel(2));
    QCOMPARE(odds->role(), QAccessible::StaticText);
    QCOMPARE(odds->text(QAccessible::Name), QStringLiteral("Odds for horse 3 to win"));
    panel.SetOddsLabel(2, "12");
    QCOMPARE(odds->text(QAccessible::Description), QStringLiteral("12"));
    QCOMPARE(Name(panel.oddsLabel(15)), QStringLiteral("Odds for pair 2-5"));  // odds slot 7 + 8
    panel.SetOddsLabel(15, "45");
    QCOMPARE(Description(panel.oddsLabel(15)), QStringLiteral("45"));

    // The credit's leading space after a payout is not read out.
    QCOMPARE(Name(panel.creditLabel()), QStringLiteral("Credit"));
    panel.SetCreditLabel(" 100");
    QCOMPARE(Description(panel.creditLabel()), QStringLiteral("100"));
    panel.SetCreditLabel("90");
    QCOMPARE(Description(panel.creditLabel()), QStringLiteral("90"));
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
    QCOMPARE(Accessible(panel.startButton())->role(), QAccessible::Button);
    QCOMPARE(Name(panel.startButton()), name);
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
    QCOMPARE(QApplication::focusWidget(), panel.betButton(28));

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
    QCOMPARE(Description(panel.betButton(28)).section(QStringLiteral(". "), 0, 0),
             QStringLiteral("Stake 10"));
    QCOMPARE(Description(panel.creditLabel()), QStringLiteral("90"));
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), panel.startButton());
    QTest::keyClick(panel.startButton(), Qt::Key_Space);
    QVERIFY(!panel.isVisible());
    QVERIFY(game.Race() != nullptr && game.Race()->isVisible());
  }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
