// SPDX-License-Identifier: MIT
#include <QtTest>

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "BetSlots.h"
#include "Betting.h"
#include "GameState.h"
#include "NumberText.h"
#include "RaceCard.h"
#include "RaceSteps.h"
#include "RaceTicks.h"
#include "RandomSource.h"
#include "RecordingPanel.h"

using galop::GameState;
using galop::test::RecordingPanel;

namespace {

enum class Phase { Betting, Racing, Settled };

// A whole game without screens.
struct Game {
  explicit Game(std::uint32_t seed) : rnd(seed) { galop::DrawFirstCard(state, rnd, panel); }
  bool Tick() { return galop::RunRaceTick(state, rnd, view, panel); }

  GameState state;
  galop::StdRandomSource rnd;
  RecordingPanel panel;
  galop::HeadlessView view;
  Phase phase = Phase::Betting;
};

std::int64_t Staked(const GameState& state) {
  std::int64_t sum = 0;
  for (int stake : state.Bet) sum += stake;
  return sum;
}

bool PlacesArePermutation(const GameState& state) {
  std::array<int, 7> places{};
  for (int j = 1; j <= 7; ++j) places[j - 1] = state.HorseRank[j];
  std::sort(places.begin(), places.end());
  return places == std::array<int, 7>{0, 1, 2, 3, 4, 5, 6} && state.NextRank == 7;
}

// The invariants that hold between any two events of the game. Returns an
// empty string when they hold, otherwise what broke.
std::string Broken(const Game& game) {
  const GameState& s = game.state;
  if (s.Credit < 0 || s.Credit % 10 != 0) return "credit " + std::to_string(s.Credit);
  for (int i = 0; i <= 28; ++i) {
    if (s.Bet[i] < 0 || s.Bet[i] > 100 || s.Bet[i] % 10 != 0)
      return "stake " + std::to_string(s.Bet[i]) + " on slot " + std::to_string(i);
    const std::string caption = game.panel.bets[i];
    if (game.phase == Phase::Betting && caption != (s.Bet[i] ? galop::PlainText(s.Bet[i]) : ""))
      return "caption of slot " + std::to_string(i);
  }
  if (s.Bet[7] != 0 || s.Odds[28] != 0.0f) return "slot 7 or odds 28 written";
  if (game.panel.credit != galop::PlainText(s.Credit) &&
      game.panel.credit != galop::SignedText(s.Credit))
    return "credit label '" + game.panel.credit + "'";
  if (game.phase != Phase::Betting && s.RaceTick >= 198 && !PlacesArePermutation(s))
    return "places after tick " + std::to_string(s.RaceTick);
  return {};
}

int PairBetSlotOf(int a, int b) {
  for (int k = 0; k < galop::kPairCount; ++k)
    if (galop::kPairs[k].a == a && galop::kPairs[k].b == b) return galop::PairBetSlot(k);
  return -1;
}

}  // namespace

class GamePropertiesTest : public QObject {
  Q_OBJECT
 private slots:
  // Long random sequences of clicks, races and new cards, over many seeds.
  void invariantsHoldAfterEveryEvent() {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
      Game game(seed);
      std::mt19937 events(seed * 7919u);
      auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(events); };
      int races = 0;
      for (int event = 0; event < 300; ++event) {
        GameState& s = game.state;
        const std::int64_t totalBefore = s.Credit + Staked(s);
        bool moneyMayMove = false;
        if (game.phase == Phase::Betting) {
          const int choice = pick(0, 19);
          if (choice < 15) {
            galop::PlaceStake(s, pick(-2, 30), game.panel);
          } else if (choice < 17) {
            galop::RefundStakes(s, game.panel);
          } else {
            galop::StartRace(s, game.rnd);
            game.phase = Phase::Racing;
          }
        } else if (game.phase == Phase::Racing) {
          for (int ticks = pick(1, 80); ticks > 0 && game.phase == Phase::Racing; --ticks) {
            if (game.Tick()) {
              game.phase = Phase::Settled;
              moneyMayMove = true;
              ++races;
            }
            const std::string broken = Broken(game);
            if (!broken.empty())
              QFAIL(qPrintable(QStringLiteral("seed %1 tick %2: %3")
                                   .arg(seed)
                                   .arg(s.RaceTick)
                                   .arg(QString::fromStdString(broken))));
          }
        } else {
          galop::DrawNextCard(s, game.rnd, game.panel);
          game.phase = Phase::Betting;
          moneyMayMove = true;
        }
        const std::string broken = Broken(game);
        if (!broken.empty())
          QFAIL(qPrintable(QStringLiteral("seed %1 event %2: %3")
                               .arg(seed)
                               .arg(event)
                               .arg(QString::fromStdString(broken))));
        if (!moneyMayMove) QCOMPARE(s.Credit + Staked(s), totalBefore);
      }
      QVERIFY(races > 0);
    }
  }

  // Several races in a row, credit carried over, each payout checked against
  // the places the race handed out.
  void seededGameCarriesCreditOver() {
    Game game(20240601u);
    QCOMPARE(game.panel.credit, std::string(" 100"));
    int wins = 0;
    for (int race = 1; race <= 8; ++race) {
      GameState& s = game.state;
      QCOMPARE(s.RaceNumber, race);
      // Stake 10 on every win and 10 on a few pairs while the credit lasts.
      for (int slot : {0, 1, 2, 3, 4, 5, 6, 8, 16, 28}) galop::PlaceStake(s, slot, game.panel);
      const std::int64_t afterStakes = s.Credit;
      const auto stakes = s.Bet;
      const auto odds = s.Odds;

      galop::StartRace(s, game.rnd);
      const auto textsBefore = static_cast<std::ptrdiff_t>(game.panel.calls.size());
      const bool won = galop::RunRace(s, game.rnd, game.view, game.panel);
      // Settlement writes nothing but the credit label.
      const std::vector<std::string> notified(game.panel.calls.begin() + textsBefore,
                                              game.panel.calls.end());
      QVERIFY(PlacesArePermutation(s));
      QCOMPARE(s.RaceTick, 199);

      int first = 0, second = 0;
      for (int j = 1; j <= 7; ++j) {
        if (s.HorseRank[j] == 0) first = j;
        if (s.HorseRank[j] == 1) second = j;
      }
      const int pairSlot = PairBetSlotOf(std::min(first, second), std::max(first, second));
      const std::int64_t payout = stakes[first - 1] * static_cast<std::int64_t>(odds[first - 1]) +
                                  stakes[pairSlot] * static_cast<std::int64_t>(odds[pairSlot - 1]);
      QCOMPARE(s.Credit, afterStakes + payout);
      QCOMPARE(won, payout > 0);
      QCOMPARE(notified.empty(), payout == 0);
      for (const std::string& text : notified) QVERIFY(text.starts_with("Label6= "));
      if (!notified.empty()) QCOMPARE(notified.back(), "Label6=" + galop::SignedText(s.Credit));
      wins += won ? 1 : 0;

      galop::DrawNextCard(s, game.rnd, game.panel);
      QCOMPARE(s.Credit, afterStakes + payout);
      QCOMPARE(game.panel.credit, galop::SignedText(s.Credit));
      QCOMPARE(game.panel.start, "race " + std::to_string(race + 1) + ", later card");
    }
    QVERIFY(wins > 0);

    // The same seed replays the same game, text for text.
    Game again(20240601u);
    for (int race = 1; race <= 8; ++race) {
      for (int slot : {0, 1, 2, 3, 4, 5, 6, 8, 16, 28})
        galop::PlaceStake(again.state, slot, again.panel);
      galop::StartRace(again.state, again.rnd);
      galop::RunRace(again.state, again.rnd, again.view, again.panel);
      galop::DrawNextCard(again.state, again.rnd, again.panel);
    }
    QCOMPARE(again.panel.calls, game.panel.calls);
    QCOMPARE(again.state.Credit, game.state.Credit);
    QCOMPARE(again.state.HorseX, game.state.HorseX);
  }
};

QTEST_APPLESS_MAIN(GamePropertiesTest)
#include "tst_game_properties.moc"
