// SPDX-License-Identifier: MIT
#include <QtTest>

#include <string>
#include <vector>

#include "GameState.h"
#include "RaceCard.h"
#include "RecordingPanel.h"
#include "ScriptedRandom.h"

using galop::GameState;
using galop::test::RecordingPanel;
using galop::test::ScriptedRandom;

namespace {

// The draw that gives `rating` (2..9): Int(Rnd * 8) + 2.
float DrawFor(int rating) {
  return (static_cast<float>(rating - 2) + 0.5f) / 8.0f;
}

ScriptedRandom CardDraws(const QList<int>& ratings) {
  ScriptedRandom rnd;
  for (int r : ratings) rnd.Push(DrawFor(r));
  return rnd;
}

// Label4(0..27) in slot order, then what the card writes after them.
std::vector<std::string> OddsCalls(const RecordingPanel& panel) {
  std::vector<std::string> calls;
  for (int j = 0; j <= 27; ++j)
    calls.push_back("Label4(" + std::to_string(j) + ")=" + panel.odds[j]);
  return calls;
}

}  // namespace

class RaceCardTest : public QObject {
  Q_OBJECT
 private slots:
  void oddsAndLabels_data() {
    QTest::addColumn<QList<int>>("ratings");
    QTest::addColumn<int>("oddsSlot");
    QTest::addColumn<QString>("label");
    QTest::addColumn<float>("odds");
    const QList<int> card{9, 2, 5, 2, 9, 3, 7};
    QTest::newRow("win, rated 9: label 2, pays 1") << card << 0 << "2" << 1.0f;
    QTest::newRow("win, rated 2: label 9, pays 8") << card << 1 << "9" << 8.0f;
    QTest::newRow("win, rated 7 (horse 7)") << card << 6 << "4" << 3.0f;
    QTest::newRow("pair 1-2 (9+2)") << card << 7 << "9" << 9.0f;
    QTest::newRow("pair 1-5, both rated 9") << card << 10 << "2" << 2.0f;
    QTest::newRow("pair 2-4, both rated 2") << card << 14 << "16" << 16.0f;
    QTest::newRow("pair 6-7 (3+7)") << card << 27 << "10" << 10.0f;
  }
  void oddsAndLabels() {
    QFETCH(QList<int>, ratings);
    QFETCH(int, oddsSlot);
    QFETCH(QString, label);
    QFETCH(float, odds);
    for (bool next : {false, true}) {
      GameState state;
      ScriptedRandom rnd = CardDraws(ratings);
      RecordingPanel panel;
      if (next)
        galop::DrawNextCard(state, rnd, panel);
      else
        galop::DrawFirstCard(state, rnd, panel);
      QCOMPARE(QString::fromStdString(panel.odds[oddsSlot]), label);
      QCOMPARE(state.Odds[oddsSlot], odds);
      QCOMPARE(state.Odds[28], 0.0f);
    }
  }

  // Int(Rnd * 8) + 2 over the whole range of draws, one draw per horse.
  void ratingsFromDraws() {
    GameState state;
    state.HorseRank = {0, 3, 1, 4, 6, 2, 5, 0, 0};
    ScriptedRandom rnd({0.0f, 0.124999993f, 0.125f, 0.5f, 0.874999940f, 0.875f, 0.99999994f});
    RecordingPanel panel;
    galop::DrawFirstCard(state, rnd, panel);
    const std::array<float, 9> expected{0, 2, 2, 3, 6, 8, 9, 9, 0};
    QCOMPARE(state.HorseRating, expected);
    QCOMPARE(state.HorseRank, (std::array<int, 9>{}));
    QCOMPARE(rnd.Remaining(), std::size_t{0});
    QCOMPARE(rnd.Reseeds(), 1);
  }

  void firstCardWritesPanelInOrder() {
    GameState state;
    ScriptedRandom rnd = CardDraws({2, 3, 4, 5, 6, 7, 8});
    RecordingPanel panel;
    galop::DrawFirstCard(state, rnd, panel);

    QCOMPARE(state.Credit, std::int64_t{100});
    QCOMPARE(state.RaceNumber, 1);
    std::vector<std::string> expected{"Label6= 100"};
    for (const std::string& call : OddsCalls(panel)) expected.push_back(call);
    expected.push_back("Command2=race 1, first card");
    QCOMPARE(panel.calls, expected);
    QCOMPARE(panel.odds[0], std::string("9"));   // horse 1 rated 2
    QCOMPARE(panel.odds[27], std::string("5"));  // pair 6-7: 20 - (7 + 8)
  }

  void nextCardKeepsCreditAndClearsStakes_data() {
    QTest::addColumn<qint64>("credit");
    QTest::newRow("credit after a win") << qint64{1230};
    QTest::newRow("credit 0 stays 0") << qint64{0};
  }
  void nextCardKeepsCreditAndClearsStakes() {
    QFETCH(qint64, credit);
    GameState state;
    state.RaceNumber = 1;
    state.Credit = credit;
    state.Bet[0] = 30;
    state.Bet[28] = 100;
    state.HorseRank = {0, 6, 5, 4, 3, 2, 1, 0, 0};
    ScriptedRandom rnd = CardDraws({9, 9, 9, 9, 9, 9, 9});
    RecordingPanel panel;
    galop::DrawNextCard(state, rnd, panel);

    QCOMPARE(state.Credit, credit);
    QCOMPARE(state.RaceNumber, 2);
    QCOMPARE(state.Bet, (std::array<int, 29>{}));
    QCOMPARE(state.HorseRank, (std::array<int, 9>{}));
    QCOMPARE(rnd.Reseeds(), 1);

    std::vector<std::string> expected{"Label6= " + std::to_string(credit)};
    for (const std::string& call : OddsCalls(panel)) expected.push_back(call);
    for (int i = 0; i <= 28; ++i)
      if (i != 7) expected.push_back("Command1(" + std::to_string(i) + ")=");
    expected.push_back("Command2=race 2, later card");
    QCOMPARE(panel.calls, expected);
  }
};

QTEST_APPLESS_MAIN(RaceCardTest)
#include "tst_race_card.moc"
