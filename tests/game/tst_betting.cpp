// SPDX-License-Identifier: MIT
#include <QtTest>

#include <string>
#include <vector>

#include "Betting.h"
#include "GameState.h"
#include "RaceCard.h"
#include "RecordingPanel.h"
#include "ScriptedRandom.h"

using galop::GameState;
using galop::test::RecordingPanel;
using galop::test::ScriptedRandom;

namespace {

bool SameState(const GameState& a, const GameState& b) {
  return a.Credit == b.Credit && a.Bet == b.Bet && a.HorseRating == b.HorseRating &&
         a.HorseX == b.HorseX && a.RaceTick == b.RaceTick && a.NextRank == b.NextRank;
}

}  // namespace

class BettingTest : public QObject {
  Q_OBJECT
 private slots:
  void placeStake_data() {
    using galop::StakeRefusal;
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("betBefore");
    QTest::addColumn<StakeRefusal>("refusal");
    QTest::addColumn<qint64>("creditAfter");
    QTest::addColumn<int>("betAfter");
    QTest::newRow("first stake on a slot")
        << qint64{100} << 0 << 0 << StakeRefusal::None << qint64{90} << 10;
    QTest::newRow("pair slot 28") << qint64{50} << 28 << 40 << StakeRefusal::None << qint64{40}
                                  << 50;
    QTest::newRow("last 10 onto 90")
        << qint64{10} << 16 << 90 << StakeRefusal::None << qint64{0} << 100;
    QTest::newRow("slot full, credit large")
        << qint64{100000} << 3 << 100 << StakeRefusal::AtMostOnOneBet << qint64{100000} << 100;
    QTest::newRow("credit 0") << qint64{0} << 5 << 0 << StakeRefusal::NotEnoughCredit << qint64{0}
                              << 0;
    QTest::newRow("credit 9") << qint64{9} << 5 << 30 << StakeRefusal::NotEnoughCredit << qint64{9}
                              << 30;
    // More credit would not help a full slot: that is the reason given.
    QTest::newRow("slot full, credit 0")
        << qint64{0} << 20 << 100 << StakeRefusal::AtMostOnOneBet << qint64{0} << 100;
  }
  void placeStake() {
    QFETCH(qint64, credit);
    QFETCH(int, slot);
    QFETCH(int, betBefore);
    QFETCH(galop::StakeRefusal, refusal);
    QFETCH(qint64, creditAfter);
    QFETCH(int, betAfter);
    GameState state;
    state.Credit = credit;
    state.Bet[slot] = betBefore;
    RecordingPanel panel;
    QCOMPARE(galop::WhyStakeRefused(state, slot), refusal);
    const bool accepted = refusal == galop::StakeRefusal::None;
    QCOMPARE(galop::PlaceStake(state, slot, panel), accepted);
    QCOMPARE(state.Credit, creditAfter);
    QCOMPARE(state.Bet[slot], betAfter);
    const std::vector<std::string> expected =
        accepted ? std::vector<std::string>{"Command1(" + std::to_string(slot) +
                                                ")=" + std::to_string(betAfter),
                                            "Label6=" + std::to_string(creditAfter)}
                 : std::vector<std::string>{};
    QCOMPARE(panel.calls, expected);
  }

  // Slots without a bet button never take money, whatever the credit.
  void slotsWithoutButtonAreRefused_data() {
    QTest::addColumn<int>("slot");
    QTest::newRow("unused slot 7") << 7;
    QTest::newRow("below 0") << -1;
    QTest::newRow("past 28") << 29;
    QTest::newRow("16-bit index far out") << 32767;
    QTest::newRow("most negative") << std::numeric_limits<int>::min();
  }
  void slotsWithoutButtonAreRefused() {
    QFETCH(int, slot);
    GameState state;
    state.Credit = 100;
    const GameState before = state;
    RecordingPanel panel;
    QCOMPARE(galop::WhyStakeRefused(state, slot), galop::StakeRefusal::NoBet);
    QVERIFY(!galop::PlaceStake(state, slot, panel));
    QVERIFY(SameState(state, before));
    QVERIFY(panel.calls.empty());
  }

  void tenClicksFillOneSlot() {
    GameState state;
    state.Credit = 100;
    RecordingPanel panel;
    for (int click = 0; click < 10; ++click) QVERIFY(galop::PlaceStake(state, 12, panel));
    QCOMPARE(state.Bet[12], 100);
    QCOMPARE(state.Credit, std::int64_t{0});
    QCOMPARE(panel.bets[12], std::string("100"));
    QCOMPARE(panel.credit, std::string("0"));
    panel.Clear();
    QVERIFY(!galop::PlaceStake(state, 12, panel));
    QVERIFY(panel.calls.empty());
  }

  // The card shows the credit as signed text, a stake as plain text.
  void firstStakeDropsTheLeadingSpace() {
    GameState state;
    ScriptedRandom rnd;
    rnd.Push(7, 0.5f);
    RecordingPanel panel;
    galop::DrawFirstCard(state, rnd, panel);
    QCOMPARE(panel.credit, std::string(" 100"));
    QVERIFY(galop::PlaceStake(state, 0, panel));
    QCOMPARE(panel.credit, std::string("90"));
  }

  void refund_data() {
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<int>("stakeSlot0");
    QTest::addColumn<int>("stakeSlot28");
    QTest::addColumn<qint64>("creditAfter");
    QTest::newRow("30 and 50 come back") << qint64{20} << 30 << 50 << qint64{100};
    QTest::newRow("credit 0, full slots") << qint64{0} << 100 << 100 << qint64{200};
    QTest::newRow("no stakes") << qint64{100} << 0 << 0 << qint64{100};
  }
  void refund() {
    QFETCH(qint64, credit);
    QFETCH(int, stakeSlot0);
    QFETCH(int, stakeSlot28);
    QFETCH(qint64, creditAfter);
    GameState state;
    state.Credit = credit;
    state.Bet[0] = stakeSlot0;
    state.Bet[28] = stakeSlot28;
    RecordingPanel panel;
    galop::RefundStakes(state, panel);
    QCOMPARE(state.Credit, creditAfter);
    QCOMPARE(state.Bet, (std::array<int, 29>{}));
    // Every bet caption is emptied, even where nothing was staked; then the
    // credit as plain text.
    std::vector<std::string> expected;
    for (int i = 0; i <= 28; ++i)
      if (i != 7) expected.push_back("Command1(" + std::to_string(i) + ")=");
    expected.push_back("Label6=" + std::to_string(creditAfter));
    QCOMPARE(panel.calls, expected);
  }
};

QTEST_APPLESS_MAIN(BettingTest)
#include "tst_betting.moc"
