// SPDX-License-Identifier: MIT
#include <QtTest>

#include <vector>

#include "GameState.h"
#include "NumberText.h"
#include "RecordingPanel.h"
#include "Settlement.h"

using galop::GameState;

namespace {

// A settled race with `first` and `second` ahead and the rest behind in
// horse order; odds slot j pays j + 2 (odds slot 2 pays 4, 15 pays 17).
GameState Finished(int first, int second) {
  GameState state;
  state.Credit = 1000;
  int place = 2;
  for (int j = 1; j <= 7; ++j) {
    if (j == first)
      state.HorseRank[j] = 0;
    else if (j == second)
      state.HorseRank[j] = 1;
    else
      state.HorseRank[j] = place++;
  }
  for (int j = 0; j <= 27; ++j) state.Odds[j] = static_cast<float>(j + 2);
  return state;
}

using Stakes = QList<QPair<int, int>>;  // (bet slot, stake)
using Credits = QList<qint64>;

}  // namespace

class SettlementTest : public QObject {
  Q_OBJECT
 private slots:
  void settle_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<Stakes>("stakes");
    QTest::addColumn<Credits>("notified");
    QTest::addColumn<bool>("won");
    QTest::newRow("no stakes") << 3 << 1 << Stakes{} << Credits{} << false;
    QTest::newRow("win: horse 3, 20 at 4") << 3 << 1 << Stakes{{2, 20}} << Credits{1080} << true;
    QTest::newRow("win stake on the second horse")
        << 3 << 5 << Stakes{{4, 50}} << Credits{} << false;
    QTest::newRow("pair 2-5, second pass (5 then 2)")
        << 5 << 2 << Stakes{{16, 10}} << Credits{1170} << true;
    QTest::newRow("pair 2-5, first pass (2 then 5)")
        << 2 << 5 << Stakes{{16, 10}} << Credits{1170} << true;
    QTest::newRow("pair of first and third") << 2 << 5 << Stakes{{15, 100}} << Credits{} << false;
    QTest::newRow("win and pair: win paid first")
        << 7 << 6 << Stakes{{28, 30}, {6, 10}, {0, 10}} << Credits{1080, 1950} << true;
    QTest::newRow("all seven win slots: one pays")
        << 4 << 1 << Stakes{{0, 10}, {1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {6, 10}}
        << Credits{1050} << true;
    QTest::newRow("paid back less than staked still wins")
        << 1 << 2 << Stakes{{1, 50}, {0, 10}} << Credits{1020} << true;
  }
  void settle() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(Stakes, stakes);
    QFETCH(Credits, notified);
    QFETCH(bool, won);
    GameState state = Finished(first, second);
    for (const auto& [slot, stake] : stakes) state.Bet[slot] = stake;
    const auto bets = state.Bet;
    const std::int64_t before = state.Credit;

    galop::test::RecordingPanel panel;
    QCOMPARE(galop::SettleRace(state, panel), won);
    // Each payment writes the signed text of the new credit, and nothing else is written.
    std::vector<std::string> texts;
    for (qint64 credit : notified) texts.push_back("Label6=" + galop::SignedText(credit));
    QCOMPARE(panel.calls, texts);
    QCOMPARE(state.Credit, notified.isEmpty() ? before : notified.last());
    QCOMPARE(state.FirstHorse, first);
    QCOMPARE(state.SecondHorse, second);
    QCOMPARE(state.Bet, bets);  // the next card clears the stakes, not settlement
    QCOMPARE(state.RunFrame, 7);
  }

  // Settlement on its own, as the game has always done it: of two horses
  // holding one place, the higher-numbered is taken.
  void sharedPlaceTakesHigherNumber() {
    GameState state = Finished(2, 3);
    state.HorseRank[6] = 0;
    galop::test::RecordingPanel panel;
    galop::SettleRace(state, panel);
    QCOMPARE(state.FirstHorse, 6);
  }

  // Payouts are whole numbers in 64 bits: a large credit does not wrap.
  void largeCreditDoesNotWrap() {
    GameState state = Finished(1, 2);
    state.Credit = std::int64_t{1} << 40;
    state.Bet[0] = 100;
    galop::test::RecordingPanel panel;
    galop::SettleRace(state, panel);
    QCOMPARE(state.Credit, (std::int64_t{1} << 40) + 200);
  }
};

QTEST_APPLESS_MAIN(SettlementTest)
#include "tst_settlement.moc"
