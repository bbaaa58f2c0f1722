// SPDX-License-Identifier: MIT
// Choosing the game's language: how Automatic reads the desktop, what each
// language shows on the panel, and a change reaching an open panel at once.
#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cstdio>
#include <memory>

#include <QAction>
#include <QMessageBox>

#include "BettingPanel.h"
#include "FirstStartHint.h"
#include "GameActions.h"
#include "Language.h"
#include "NewGameDialogs.h"
#include "PanelFont.h"

using galop::BettingPanel;
using galop::LanguageChoice;
using galop::ShownLanguage;

namespace {

// Set in a copy of this test started with a desktop locale: it prints the
// panel's quit and start captions as Automatic shows them, and exits.
constexpr char kReportCaptions[] = "GALOP_TEST_REPORT_CAPTIONS";

int ReportCaptions(int argc, char** argv) {
  QApplication app(argc, argv);
  galop::InstallPanelFontSubstitutes();
  galop::ChooseLanguage(LanguageChoice::Automatic);
  BettingPanel panel;
  panel.SetStartCaption(3, galop::StartCaptionSpacing::LaterCard);
  std::printf("%s\n%s\n", panel.QuitButton()->text().toUtf8().constData(),
              panel.StartButton()->text().toUtf8().constData());
  return 0;
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { galop::InstallPanelFontSubstitutes(); }
  void cleanup() { galop::ChooseLanguage(LanguageChoice::Japanese); }

  void resolve_data() {
    QTest::addColumn<LanguageChoice>("choice");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<ShownLanguage>("shown");
    QTest::newRow("automatic, Japanese desktop")
        << LanguageChoice::Automatic << "ja_JP" << ShownLanguage::Japanese;
    QTest::newRow("automatic, American desktop")
        << LanguageChoice::Automatic << "en_US" << ShownLanguage::English;
    QTest::newRow("automatic, French desktop")
        << LanguageChoice::Automatic << "fr_FR" << ShownLanguage::English;
    QTest::newRow("automatic, C locale")
        << LanguageChoice::Automatic << "C" << ShownLanguage::English;
    QTest::newRow("Japanese on an American desktop")
        << LanguageChoice::Japanese << "en_US" << ShownLanguage::Japanese;
    QTest::newRow("English on a Japanese desktop")
        << LanguageChoice::English << "ja_JP" << ShownLanguage::English;
  }

  void resolve() {
    QFETCH(LanguageChoice, choice);
    QFETCH(QString, desktop);
    QFETCH(ShownLanguage, shown);
    QCOMPARE(galop::Resolve(choice, QLocale(desktop)), shown);
  }

  void choiceNamesRoundTrip() {
    for (LanguageChoice choice :
         {LanguageChoice::Automatic, LanguageChoice::Japanese, LanguageChoice::English})
      QCOMPARE(galop::ChoiceFromName(galop::ChoiceName(choice)), choice);
    QCOMPARE(galop::ChoiceFromName(QStringLiteral("klingon")), LanguageChoice::Automatic);
  }

  // The program started from a desktop with that locale, the choice left
  // at Automatic.
  void automaticFollowsTheDesktopLocale_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("quit");
    QTest::addColumn<QString>("start");
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8"
                                 << "Quit"
                                 << "Race 3 start";
    QTest::newRow("ja_JP.UTF-8") << "ja_JP.UTF-8" << QString::fromUtf8("レースをやめる")
                                 << QString::fromUtf8("第   3  レース\u3000スタート");
  }

  void automaticFollowsTheDesktopLocale() {
    QFETCH(QString, lang);
    QFETCH(QString, quit);
    QFETCH(QString, start);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"}) env.remove(name);
    env.insert(QStringLiteral("LANG"), lang);
    env.insert(QString::fromLatin1(kReportCaptions), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
    QVERIFY2(lines.size() >= 2, child.readAllStandardError().constData());
    QCOMPARE(lines[0], quit);
    QCOMPARE(lines[1], start);
  }

  void panelFollowsAChangeAtOnce() {
    BettingPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.SetStartCaption(3, galop::StartCaptionSpacing::LaterCard);
    const QImage japanese = panel.grab().toImage();

    galop::ChooseLanguage(LanguageChoice::English);
    QTRY_COMPARE_WITH_TIMEOUT(panel.QuitButton()->text(), QStringLiteral("Quit"), 20000);
    QCOMPARE(panel.StartButton()->text(), QStringLiteral("Race 3 start"));
    // The rules' next caption shows in English too.
    panel.SetStartCaption(4, galop::StartCaptionSpacing::LaterCard);
    QCOMPARE(panel.StartButton()->text(), QStringLiteral("Race 4 start"));
    QVERIFY(panel.grab().toImage() != japanese);

    galop::ChooseLanguage(LanguageChoice::Japanese);
    QTRY_COMPARE_WITH_TIMEOUT(panel.QuitButton()->text(), QString::fromUtf8("レースをやめる"),
                              20000);
    QCOMPARE(panel.StartButton()->text(), QString::fromUtf8("第   4  レース\u3000スタート"));
    // Back on the third card, the panel is what it was before the switch.
    panel.SetStartCaption(3, galop::StartCaptionSpacing::LaterCard);
    QCOMPARE(panel.grab().toImage(), japanese);
  }

  // The English captions by the panel's rule for captions: the text's
  // advance in the control's own font within the control's width.
  void englishCaptionsFit_data() {
    QTest::addColumn<int>("race");
    for (int race : {1, 12, 999, 99999}) QTest::addRow("race %d", race) << race;
  }

  void englishCaptionsFit() {
    QFETCH(int, race);
    galop::ChooseLanguage(LanguageChoice::English);
    BettingPanel panel;
    panel.SetStartCaption(race, galop::StartCaptionSpacing::LaterCard);
    QCOMPARE(panel.StartButton()->text(), QStringLiteral("Race %1 start").arg(race));
    for (QPushButton* button : {panel.StartButton(), panel.QuitButton()}) {
      const int advance = QFontMetrics(button->font()).horizontalAdvance(button->text());
      QVERIFY2(
          advance <= button->width(),
          qPrintable(
              QStringLiteral("%1: %2 > %3").arg(button->text()).arg(advance).arg(button->width())));
    }
  }

  // The texts that name the credit a game starts with and the stake of one
  // click read in each language as they always have.
  void textsNameTheRulesFigures_data() {
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("offer");
    QTest::addColumn<QString>("newGameTip");
    QTest::addColumn<QString>("tipHas");
    QTest::newRow("English") << false << QStringLiteral("Start a new game with 100 credits?")
                             << QStringLiteral(
                                    "Your credit is gone. Start a new game with 100 credits?")
                             << QStringLiteral("Start again with 100 credits and race 1")
                             << QStringLiteral("to stake 10 on it.");
    QTest::newRow("Japanese")
        << true << QString::fromUtf8("クレジット 100 で新しいゲームを始めますか？")
        << QString::fromUtf8(
               "クレジットがなくなりました。クレジット 100 で新しいゲームを始めますか？")
        << QString::fromUtf8("クレジット 100、第 1 レースからやり直す")
        << QString::fromUtf8("その賭けに 10 賭けます。");
  }
  void textsNameTheRulesFigures() {
    QFETCH(bool, japanese);
    QFETCH(QString, question);
    QFETCH(QString, offer);
    QFETCH(QString, newGameTip);
    QFETCH(QString, tipHas);
    galop::ChooseLanguage(japanese ? LanguageChoice::Japanese : LanguageChoice::English);
    QWidget owner;
    const std::unique_ptr<QMessageBox> asked(galop::NewGameDialogs::NewGameQuestion(owner));
    QCOMPARE(asked->text(), question);
    const std::unique_ptr<QMessageBox> offered(galop::NewGameDialogs::NewGameOffer(owner));
    QCOMPARE(offered->text(), offer);
    const galop::GameActions actions;
    QCOMPARE(actions.newGame->statusTip(), newGameTip);
    const galop::FirstStartHint hint;
    QVERIFY2(hint.accessibleDescription().contains(tipHas),
             qPrintable(hint.accessibleDescription()));
  }

  // Qt's own dialogs and the game's windows both get their Japanese texts
  // from translators, installed for Japanese and removed for English.
  void translatorsFollowTheChoice() {
    galop::ChooseLanguage(LanguageChoice::Japanese);
    QCOMPARE(QCoreApplication::translate("galop::BettingPanel", "Quit"),
             QString::fromUtf8("レースをやめる"));
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QVERIFY2(cancel != QLatin1String("Cancel"), qPrintable(cancel));
    galop::ChooseLanguage(LanguageChoice::English);
    QCOMPARE(QCoreApplication::translate("galop::BettingPanel", "Quit"), QStringLiteral("Quit"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet(kReportCaptions)) return ReportCaptions(argc, argv);
  QApplication app(argc, argv);
  LanguageTest test;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&test, argc, argv);
}

#include "tst_language.moc"
