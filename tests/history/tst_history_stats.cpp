// SPDX-License-Identifier: MIT
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "HistoryFixtures.h"
#include "HistoryStats.h"
#include "HistoryStore.h"

using namespace galop;
using namespace galop::test;

// A small history worked out by hand. The card: horse h has rating h + 1, so
// win odds pay 9 - h (label 10 - h), pair a-b pays 18 - a - b.
class HistoryStatsTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;

  // The races written to a fresh history file, as the game writes them.
  std::unique_ptr<HistoryStore> Stored(std::vector<RaceRecord> races) {
    static int next = 0;
    auto store =
        std::make_unique<HistoryStore>(dir_.filePath(QStringLiteral("h%1.sqlite").arg(next++)));
    for (RaceRecord& r : races)
      if (!store->Record(r)) return nullptr;
    return store;
  }

  std::vector<RaceRecord> History() {
    return {
        // Game A, race 1: win 1 (pays 8) hits; pair 2-3 (pays 13) misses. Paid 80.
        MakeRace("A", 1, 100, 1, 4,
                 {Stake(0, 10, 0.25, 20.0), Stake(PairBetSlot(6), 20, 0.05, 13.0)}),
        // Race 2: pair 1-2 (pays 15) hits with 2 first: 30 x 15 = 450.
        MakeRace("A", 2, 150, 2, 1, {Stake(PairBetSlot(0), 30, 0.04, 6.0)}),
        // Race 3: win 7 (pays 2) misses; its figures were not ready.
        MakeRace("A", 3, 570, 1, 2, {Stake(6, 50)}),
        // Race 4: no stakes at all.
        MakeRace("A", 4, 520, 3, 4, {}),
        // Game B, race 1: win 3 (pays 6) hits.
        MakeRace("B", 1, 100, 3, 1, {Stake(2, 100, 0.5, 30.0)}),
    };
  }

 private slots:
  void FiguresForAllGamesAndOneGame() {
    const auto store = Stored(History());
    QVERIFY(store);
    const HistoryFigures all = ReadFigures(*store);
    QCOMPARE(all.races, 5);
    QCOMPARE(all.staked, 10 + 20 + 30 + 50 + 100);
    QCOMPARE(all.paid, 80 + 450 + 600);
    QCOMPARE(all.Net(), 1130 - 210);
    // A: 100 -> 150 -> 570 -> 520 -> 520; B: 100 -> 600.
    QCOMPARE(all.bestCredit, 600);
    // Races 1 and 2 of game A paid; B's one race does not extend A's run.
    QCOMPARE(all.longestPayoutRun, 2);

    QCOMPARE(all.win.stakes, 3);
    QCOMPARE(all.win.hits, 2);
    QCOMPARE(all.win.staked, 160);
    QCOMPARE(all.win.paid, 680);
    QCOMPARE(all.win.ReturnPer10(), 10.0 * 680 / 160);
    QCOMPARE(all.pair.stakes, 2);
    QCOMPARE(all.pair.hits, 1);
    QCOMPARE(all.pair.HitRate(), 0.5);

    // Printed odds: win 1 shows 9, win 7 shows 3, win 3 shows 7; pair 2-3
    // shows 13, pair 1-2 shows 15.
    QCOMPARE(all.byPrintedOdds.size(), std::size_t{5});
    QCOMPARE(all.byPrintedOdds.at(9).paid, 80);
    QCOMPARE(all.byPrintedOdds.at(3).stakes, 1);
    QCOMPARE(all.byPrintedOdds.at(3).paid, 0);
    QCOMPARE(all.byPrintedOdds.at(15).paid, 450);

    const HistoryFigures a = ReadFigures(*store, "A");
    QCOMPARE(a.races, 4);
    QCOMPARE(a.paid, 530);
    QCOMPARE(a.bestCredit, 570);
    const HistoryFigures b = ReadFigures(*store, "B");
    QCOMPARE(b.races, 1);
    QCOMPARE(b.longestPayoutRun, 1);
    QCOMPARE(ReadFigures(*store, "none").races, 0);
  }

  // Expected return counts only stakes whose true odds were shown, and
  // their payments only.
  void LuckAgainstTheTrueOdds() {
    const auto store = Stored(History());
    QVERIFY(store);
    const HistoryFigures all = ReadFigures(*store);
    QCOMPARE(all.luck.stakes, 4);
    // 10 x 20/10 + 20 x 13/10 + 30 x 6/10 + 100 x 30/10 = 20 + 26 + 18 + 300
    QCOMPARE(all.luck.expected, 364.0);
    QCOMPARE(all.luck.paid, 80 + 450 + 600);
    // Race 1 win: 80^2 x .25 - 20^2 = 1200; pair: 260^2 x .05 - 26^2 = 2704.
    // Race 2 pair: 450^2 x .04 - 18^2 = 7776. Race B: 600^2 x .5 - 300^2 = 90000.
    QCOMPARE(all.luck.band95, 1.96 * std::sqrt(1200.0 + 2704.0 + 7776.0 + 90000.0));
    const HistoryFigures b = ReadFigures(*store, "B");
    QCOMPARE(b.luck.expected, 300.0);
    QCOMPARE(b.luck.band95, 1.96 * std::sqrt(90000.0));
  }

  void LuckVerdictAgainstTheBand_data() {
    QTest::addColumn<double>("expected");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<double>("band");
    QTest::addColumn<Luck>("verdict");
    QTest::newRow("well above the band") << 100.0 << qint64{200} << 50.0 << Luck::Lucky;
    QTest::newRow("well below the band") << 100.0 << qint64{20} << 50.0 << Luck::Unlucky;
    QTest::newRow("inside the band") << 100.0 << qint64{140} << 50.0 << Luck::AsExpected;
    QTest::newRow("on the band's upper edge") << 100.0 << qint64{150} << 50.0 << Luck::AsExpected;
    QTest::newRow("on the band's lower edge") << 100.0 << qint64{50} << 50.0 << Luck::AsExpected;
  }
  void LuckVerdictAgainstTheBand() {
    QFETCH(double, expected);
    QFETCH(qint64, paid);
    QFETCH(double, band);
    QFETCH(Luck, verdict);
    LuckFigures luck;
    luck.stakes = 3;
    luck.expected = expected;
    luck.paid = paid;
    luck.band95 = band;
    QCOMPARE(luck.Verdict(), verdict);
  }

  void CreditCurveFollowsOneGame() {
    const auto store = Stored(History());
    QVERIFY(store);
    const auto points = ReadCreditCurve(*store, "A", 100);
    QCOMPARE(points.size(), std::size_t{5});
    QCOMPARE(points[0].race, 0);
    QCOMPARE(points[0].credit, 100);  // the first card's credit
    QCOMPARE(points[1].credit, 150);
    QCOMPARE(points[2].credit, 570);
    QCOMPARE(points[4].race, 4);
    QCOMPARE(points[4].credit, 520);
  }

  void ReturnCurveAddsUpEveryGame() {
    const auto store = Stored(History());
    QVERIFY(store);
    const auto points = ReadReturnCurve(*store, 100);
    QCOMPARE(points.size(), std::size_t{5});
    QCOMPARE(points[1].paid, 530);
    QCOMPARE(points[1].expected, 64.0);
    QCOMPARE(points[3].expected, 64.0);  // race 3's stake had no figures
    QCOMPARE(points[4].paid, 1130);
    QCOMPARE(points[4].expected, 364.0);
  }

  // A long history is thinned for the charts, and the last race always
  // shows with the full totals.
  void CurvesOfALongHistoryAreThinnedAndEndOnTheLastRace() {
    std::vector<RaceRecord> races;
    std::int64_t credit = 100;
    for (int i = 1; i <= 1000; ++i) {
      races.push_back(MakeRace("L", i, credit, 1, 2, {Stake(0, 10, 0.25, 20.0)}));
      credit = races.back().creditAfter;
    }
    const auto store = Stored(races);
    QVERIFY(store);
    const auto credits = ReadCreditCurve(*store, "L", 50);
    QVERIFY2(credits.size() <= 52, qPrintable(QString::number(credits.size())));
    QCOMPARE(credits.back().race, 1000);
    QCOMPARE(credits.back().credit, credit);
    const auto returns = ReadReturnCurve(*store, 50);
    QVERIFY2(returns.size() <= 50, qPrintable(QString::number(returns.size())));
    QCOMPARE(returns.back().race, 1000);
    QCOMPARE(returns.back().paid, 1000 * 80);
    QCOMPARE(returns.back().expected, 1000 * 20.0);
    for (std::size_t i = 1; i < returns.size(); ++i) QVERIFY(returns[i].race > returns[i - 1].race);
  }
};

QTEST_GUILESS_MAIN(HistoryStatsTest)
#include "tst_history_stats.moc"
