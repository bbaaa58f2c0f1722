// SPDX-License-Identifier: MIT
#include <QtTest>

#include "BetSlots.h"

using galop::BetKind;

Q_DECLARE_METATYPE(BetKind)

class BetSlotsTest : public QObject {
  Q_OBJECT
 private slots:
  // The panel's scheme written out: bets 0..6 win on horses 1..7 with odds
  // labels 0..6; bet 7 has no button; bets 8..28 the pairs 1-2 .. 6-7 with
  // odds labels 7..27. A win label shows one more than it pays.
  void eachSlotIsItsBet_data() {
    QTest::addColumn<int>("betSlot");
    QTest::addColumn<BetKind>("kind");
    QTest::addColumn<int>("horseOrFirst");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("oddsSlot");
    QTest::addColumn<int>("printedForPays5");
    QTest::newRow("win 1") << 0 << BetKind::Win << 1 << 0 << 0 << 6;
    QTest::newRow("win 7") << 6 << BetKind::Win << 7 << 0 << 6 << 6;
    QTest::newRow("pair 1-2") << 8 << BetKind::Pair << 1 << 2 << 7 << 5;
    QTest::newRow("pair 1-7") << 13 << BetKind::Pair << 1 << 7 << 12 << 5;
    QTest::newRow("pair 2-3") << 14 << BetKind::Pair << 2 << 3 << 13 << 5;
    QTest::newRow("pair 6-7") << 28 << BetKind::Pair << 6 << 7 << 27 << 5;
  }
  void eachSlotIsItsBet() {
    QFETCH(int, betSlot);
    QFETCH(BetKind, kind);
    QFETCH(int, horseOrFirst);
    QFETCH(int, second);
    QFETCH(int, oddsSlot);
    QFETCH(int, printedForPays5);
    QVERIFY(galop::IsBetSlot(betSlot));
    QCOMPARE(galop::KindOfBetSlot(betSlot), kind);
    QCOMPARE(galop::KindOfOddsSlot(oddsSlot), kind);
    QCOMPARE(galop::OddsSlotOfBetSlot(betSlot), oddsSlot);
    QCOMPARE(galop::BetSlotOfOddsSlot(oddsSlot), betSlot);
    if (kind == BetKind::Win) {
      QCOMPARE(galop::HorseOfWinBetSlot(betSlot), horseOrFirst);
      QCOMPARE(galop::HorseOfWinOddsSlot(oddsSlot), horseOrFirst);
    } else {
      for (const galop::HorsePair& pair :
           {galop::HorsesOfPairBetSlot(betSlot), galop::HorsesOfPairOddsSlot(oddsSlot)}) {
        QCOMPARE(pair.a, horseOrFirst);
        QCOMPARE(pair.b, second);
      }
      // The pair a finish makes is the one this bet is on, either way round.
      QCOMPARE(galop::PairOf(horseOrFirst, second), galop::PairOfBetSlot(betSlot));
      QCOMPARE(galop::PairOf(second, horseOrFirst), galop::PairOfOddsSlot(oddsSlot));
    }
    QCOMPARE(galop::PrintedOddsOfOddsSlot(oddsSlot, 5), printedForPays5);
    QCOMPARE(galop::PaidPerCredit(betSlot, printedForPays5), 5);
  }

  // Every slot with a button and every odds label lead to each other and
  // to one bet of their kind; the slot without a button leads nowhere.
  void slotsAndLabelsPairUp() {
    int wins = 0;
    int pairs = 0;
    for (int betSlot = 0; betSlot < galop::kBetSlots; ++betSlot) {
      if (!galop::IsBetSlot(betSlot)) {
        QCOMPARE(betSlot, galop::kUnusedBetSlot);
        QCOMPARE(galop::OddsSlotOfBetSlot(betSlot), -1);
        QCOMPARE(galop::PaidPerCredit(betSlot, 5), 0);
        continue;
      }
      const int oddsSlot = galop::OddsSlotOfBetSlot(betSlot);
      QVERIFY(oddsSlot >= 0 && oddsSlot < galop::kOddsLabels);
      QCOMPARE(galop::BetSlotOfOddsSlot(oddsSlot), betSlot);
      QCOMPARE(galop::KindOfOddsSlot(oddsSlot), galop::KindOfBetSlot(betSlot));
      ++(galop::KindOfBetSlot(betSlot) == BetKind::Win ? wins : pairs);
    }
    QCOMPARE(wins, galop::kHorses);
    QCOMPARE(pairs, galop::kPairCount);
    QCOMPARE(galop::BetSlotOfOddsSlot(galop::kOddsLabels), -1);
  }
};

QTEST_APPLESS_MAIN(BetSlotsTest)
#include "tst_bet_slots.moc"
