// SPDX-License-Identifier: MIT
#include <QtTest>

#include <vector>

#include "BetSlots.h"
#include "CardSeededRandom.h"
#include "GameState.h"
#include "NewGame.h"
#include "RaceCard.h"
#include "RecordingPanel.h"

using galop::CardSeededRandom;
using galop::GameState;

namespace {

// The first `count` draws after each of `cards` reseeds, with each card's seed.
struct Drawn {
  std::vector<std::uint32_t> seeds;
  std::vector<float> draws;
};

Drawn DrawCards(CardSeededRandom& rnd, int cards, int count) {
  Drawn drawn;
  for (int c = 0; c < cards; ++c) {
    rnd.Reseed();
    drawn.seeds.push_back(*rnd.CardSeed());
    for (int n = 0; n < count; ++n) drawn.draws.push_back(rnd.Rnd());
  }
  return drawn;
}

}  // namespace

class CardSeedsTest : public QObject {
  Q_OBJECT

 private slots:
  // One game seed gives the same card seeds and draws; another gives others,
  // and the cards of one game differ from each other.
  void aGameSeedFixesEveryCard() {
    CardSeededRandom a(42), b(42), other(43);
    const Drawn fromA = DrawCards(a, 5, 300);
    const Drawn fromB = DrawCards(b, 5, 300);
    const Drawn fromOther = DrawCards(other, 5, 300);
    QCOMPARE(fromA.seeds, fromB.seeds);
    QCOMPARE(fromA.draws, fromB.draws);
    QVERIFY(fromA.seeds != fromOther.seeds);
    for (std::size_t i = 1; i < fromA.seeds.size(); ++i)
      QVERIFY(fromA.seeds[i] != fromA.seeds[i - 1]);
  }

  // A card's seed alone gives the card and the race after it, whether the
  // game had a seed or took the clock's: a fresh source started from it
  // draws the same.
  void aCardSeedReproducesItsCard() {
    for (CardSeededRandom rnd : {CardSeededRandom(7), CardSeededRandom()}) {
      QVERIFY(!rnd.CardSeed());  // no card yet
      DrawCards(rnd, 3, 50);
      rnd.Reseed();
      const std::uint32_t seed = *rnd.CardSeed();
      galop::StdRandomSource replay(seed);
      for (int n = 0; n < 2000; ++n) QCOMPARE(rnd.Rnd(), replay.Rnd());
    }
  }

  // The drawn card records its seed in the game state.
  void theCardKeepsItsSeed() {
    CardSeededRandom rnd(99);
    GameState state;
    galop::test::RecordingPanel panel;
    galop::DrawFirstCard(state, rnd, panel);
    QCOMPARE(state.CardSeed, rnd.CardSeed());
    QCOMPARE(*state.CardSeed, galop::CardSeedOf(99, 0));
    galop::DrawNextCard(state, rnd, panel);
    QCOMPARE(*state.CardSeed, galop::CardSeedOf(99, 1));
  }

  void newGameAsksOnlyWhenSomethingIsLost_data() {
    QTest::addColumn<qint64>("credit");
    QTest::addColumn<int>("stakeSlot");  // -1: none
    QTest::addColumn<bool>("loses");
    QTest::newRow("fresh") << qint64(100) << -1 << false;
    QTest::newRow("won") << qint64(130) << -1 << true;
    QTest::newRow("lost") << qint64(40) << -1 << true;
    QTest::newRow("broke") << qint64(0) << -1 << true;
    QTest::newRow("100 left with a stake down") << qint64(100) << 28 << true;
    QTest::newRow("stake on the first win bet") << qint64(90) << 0 << true;
  }

  void newGameAsksOnlyWhenSomethingIsLost() {
    QFETCH(qint64, credit);
    QFETCH(int, stakeSlot);
    QFETCH(bool, loses);
    GameState state;
    state.Credit = credit;
    if (stakeSlot >= 0) state.Bet[stakeSlot] = 10;
    QCOMPARE(galop::NewGameLosesProgress(state), loses);
  }

  // Starting over mid-game: stakes dropped from the state and the buttons,
  // 100 credits, race 1 with the first card's caption, a fresh card.
  void newGameStartsOver() {
    CardSeededRandom rnd(5);
    GameState state;
    galop::test::RecordingPanel panel;
    galop::DrawFirstCard(state, rnd, panel);
    galop::DrawNextCard(state, rnd, panel);
    galop::DrawNextCard(state, rnd, panel);
    state.Credit = 370;
    state.Bet[3] = 30;
    state.Bet[20] = 100;
    panel.SetBetCaption(3, "30");
    panel.SetBetCaption(20, "100");
    state.FirstHorse = 4;
    state.SecondHorse = 2;
    const auto oldSeed = state.CardSeed;

    galop::StartNewGame(state, rnd, panel);
    QCOMPARE(state.Credit, 100);
    QCOMPARE(state.RaceNumber, 1);
    for (int slot = 0; slot < galop::kBetSlots; ++slot) QCOMPARE(state.Bet[slot], 0);
    QCOMPARE(state.FirstHorse, 0);
    QCOMPARE(state.SecondHorse, 0);
    QVERIFY(state.CardSeed != oldSeed);
    QCOMPARE(panel.bets[3], std::string());
    QCOMPARE(panel.bets[20], std::string());
    QCOMPARE(panel.credit, std::string(" 100"));
    QCOMPARE(panel.start, std::string("race 1, first card"));
  }
};

QTEST_APPLESS_MAIN(CardSeedsTest)
#include "tst_card_seeds.moc"
