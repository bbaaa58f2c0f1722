// SPDX-License-Identifier: MIT
#include <QtTest>

#include "BetWorth.h"
#include "HistoryNoticeWords.h"
#include "HistoryStats.h"
#include "Language.h"
#include "LuckWords.h"
#include "TrueOddsWords.h"

using galop::BetWorth;
using galop::LanguageChoice;
using galop::LuckFigures;

// The figures the game works out, in the words and number forms of each
// language the game speaks.
class WordsTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { galop::ChooseLanguage(LanguageChoice::English); }

  void trueOddsTooltips_data() {
    QTest::addColumn<LanguageChoice>("language");
    QTest::addColumn<BetWorth>("worth");
    QTest::addColumn<QString>("text");
    // Two decimals, and no interval: the chances are computed, not counted.
    const BetWorth win{2, 0.41234, 4, 16.4936};
    const BetWorth pair{15, 0.03118, 15, 4.677};
    const BetWorth sure{0, 0.99996, 1, 9.9996};
    const BetWorth rich{6, 0.0004, 12345, 0.0};
    QTest::newRow("win, English")
        << LanguageChoice::English << win
        << "Win 3 — finishes first in 41.23% of races; pays 4 per credit; returns 16.49 per 10 "
           "staked";
    QTest::newRow("a sure favourite rounds up, English")
        << LanguageChoice::English << sure
        << "Win 1 — finishes first in 100.00% of races; pays 1 per credit; returns 10.00 per 10 "
           "staked";
    QTest::newRow("pair, English") << LanguageChoice::English << pair
                                   << "Pair 2-5 — comes in in 3.12% of races; returns 4.68 per 10 "
                                      "staked";
    QTest::newRow("large figure, English")
        << LanguageChoice::English << rich
        << "Win 7 — finishes first in 0.04% of races; pays 12,345 per credit; returns 0.00 per 10 "
           "staked";
    QTest::newRow("win, Japanese") << LanguageChoice::Japanese << win
                                   << QString::fromUtf8(
                                          "単勝 3 — 41.23% のレースで 1 着。1 賭けるごとに 4 "
                                          "の払戻。10 賭けると平均 16.49 戻る");
    QTest::newRow("pair, Japanese")
        << LanguageChoice::Japanese << pair
        << QString::fromUtf8("連勝 2-5 — 3.12% のレースで的中。10 賭けると平均 4.68 戻る");
  }
  void trueOddsTooltips() {
    QFETCH(LanguageChoice, language);
    QFETCH(BetWorth, worth);
    QFETCH(QString, text);
    galop::ChooseLanguage(language);
    QCOMPARE(galop::TrueOddsWords::Tooltip(worth), text);
  }

  void luckInWords_data() {
    QTest::addColumn<LanguageChoice>("language");
    QTest::addColumn<int>("stakes");
    QTest::addColumn<double>("expected");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<double>("band");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing to compare") << LanguageChoice::English << 0 << 0.0 << qint64{0} << 0.0
                                        << "No stakes with true odds yet: nothing to compare.";
    QTest::newRow("lucky") << LanguageChoice::English << 3 << 250.4 << qint64{340} << 60.2
                           << "Lucky: paid 340 against 250 expected, a difference of +90 (usual "
                              "range ±60). More than chance alone would usually give.";
    QTest::newRow("unlucky, large figures")
        << LanguageChoice::English << 900 << 12000.0 << qint64{9000} << 1500.0
        << "Unlucky: paid 9,000 against 12,000 expected, a difference of -3,000 (usual range "
           "±1,500). Less than chance alone would usually give.";
    // A difference that rounds to 0 is not "-0".
    QTest::newRow("a hair below expected")
        << LanguageChoice::English << 2 << 100.2 << qint64{100} << 30.0
        << "About as expected: paid 100 against 100 expected, a difference of +0 (usual range "
           "±30). Within what chance alone gives.";
    QTest::newRow("lucky, Japanese")
        << LanguageChoice::Japanese << 3 << 250.4 << qint64{340} << 60.2
        << QString::fromUtf8(
               "ついている：期待値 250 に対して払戻 340、差は +90（ふつうの範囲 "
               "±60）。運だけでふつう得られるより多い。");
  }
  void luckInWords() {
    QFETCH(LanguageChoice, language);
    QFETCH(int, stakes);
    QFETCH(double, expected);
    QFETCH(qint64, paid);
    QFETCH(double, band);
    QFETCH(QString, text);
    galop::ChooseLanguage(language);
    LuckFigures luck;
    luck.stakes = stakes;
    luck.expected = expected;
    luck.paid = paid;
    luck.band95 = band;
    QCOMPARE(galop::LuckInWords(luck), text);
  }

  // Each thing the history tells the player names its file, and its cause
  // where it has one, in Japanese.
  void historyNoticesInJapanese_data() {
    QTest::addColumn<galop::HistoryNotice::Kind>("kind");
    QTest::addColumn<galop::HistoryProblem>("problem");
    using Kind = galop::HistoryNotice::Kind;
    using Problem = galop::HistoryProblem;
    QTest::newRow("started afresh") << Kind::StartedAfresh << Problem::None;
    QTest::newRow("unreadable") << Kind::Unreadable << Problem::None;
    QTest::newRow("newer") << Kind::Newer << Problem::None;
    QTest::newRow("another program's") << Kind::Foreign << Problem::None;
    QTest::newRow("cannot keep: permission") << Kind::CannotKeep << Problem::Permission;
    QTest::newRow("cannot keep: table") << Kind::CannotKeep << Problem::ConflictingTable;
    QTest::newRow("cannot keep: other") << Kind::CannotKeep << Problem::Other;
    QTest::newRow("writes held: locked") << Kind::WritesHeld << Problem::Busy;
    QTest::newRow("writes held: disk full") << Kind::WritesHeld << Problem::DiskFull;
    QTest::newRow("writes held: damaged") << Kind::WritesHeld << Problem::Damaged;
    QTest::newRow("writes resumed") << Kind::WritesResumed << Problem::None;
    QTest::newRow("races lost") << Kind::RacesLost << Problem::Busy;
  }
  void historyNoticesInJapanese() {
    QFETCH(galop::HistoryNotice::Kind, kind);
    QFETCH(galop::HistoryProblem, problem);
    const QString file = QStringLiteral("/home/a/.local/share/galop/history.sqlite");
    const galop::HistoryNotice notice{kind, file, problem, {}, 3};
    galop::ChooseLanguage(LanguageChoice::English);
    const QString english = galop::HistoryNoticeText(notice);
    galop::ChooseLanguage(LanguageChoice::Japanese);
    const QString japanese = galop::HistoryNoticeText(notice);
    QVERIFY2(english.contains(file) && japanese.contains(file), qPrintable(japanese));
    const QString words = QString(japanese).remove(file).remove(QStringLiteral("GALOP"));
    QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(japanese));
    // The races caught up or lost are counted in both languages.
    if (kind == galop::HistoryNotice::Kind::WritesResumed ||
        kind == galop::HistoryNotice::Kind::RacesLost) {
      QVERIFY2(english.contains(QStringLiteral("3 race")), qPrintable(english));
      QVERIFY2(words.contains(QStringLiteral("3")), qPrintable(japanese));
    }
  }
};

QTEST_MAIN(WordsTest)
#include "tst_words.moc"
