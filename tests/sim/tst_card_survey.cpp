// SPDX-License-Identifier: MIT
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "BetSlots.h"
#include "CardSurvey.h"
#include "FastRandom.h"
#include "GameState.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "RecordingPanel.h"
#include "ScriptedRandom.h"
#include "Settlement.h"
#include "SurveyReport.h"

using galop::GameState;
using galop::sim::SurveyTally;

namespace {

constexpr std::uint64_t kSeed = 20240611;
// Two whole favourite players and a part run that is no player.
constexpr std::uint64_t kRaces = 2 * galop::sim::kPlayerRaces + 250;

// The survey's figures worked out again, race by race, the way the game
// itself would have played each card: the card drawn by the game's own card
// code (its printed labels and stored odds), the stakes paid by the game's
// own settlement. Only the draws and the places are taken as the survey
// takes them.
struct Expected {
  SurveyTally tally;
  std::uint64_t winPaid = 0;  // every win bet staked 1 on every card
  std::uint64_t winStaked = 0;
  std::uint64_t pairPaid = 0;
  std::uint64_t pairStaked = 0;
};

// What the game credits after a race for `stake` on `betSlot` of `card`.
std::int64_t Settled(const GameState& card, const galop::RaceOutcome& race, int betSlot,
                     std::int64_t credit, int stake) {
  GameState state = card;
  state.Credit = credit;
  state.Bet[static_cast<std::size_t>(betSlot)] = stake;
  state.HorseRank = race.HorseRank;
  galop::test::RecordingPanel panel;
  galop::SettleRace(state, panel);
  return state.Credit;
}

int Label(const galop::test::RecordingPanel& panel, int oddsSlot) {
  return std::stoi(panel.odds.at(static_cast<std::size_t>(oddsSlot)));
}

Expected PlayAsTheGame() {
  Expected expected;
  SurveyTally& tally = expected.tally;
  const std::uint64_t runs = galop::sim::RunsOf(kRaces);
  for (std::uint64_t run = 0; run < runs; ++run) {
    galop::FastRandom rnd(kSeed, run);
    const std::uint64_t count =
        std::min(galop::sim::kPlayerRaces, kRaces - run * galop::sim::kPlayerRaces);
    std::int64_t credit = galop::kStartCredit;
    std::int64_t racesBet = 0;
    for (std::uint64_t n = 0; n < count; ++n) {
      galop::test::ScriptedRandom draws;
      for (int h = 1; h <= galop::kHorses; ++h) draws.Push(rnd.Rnd());
      GameState card;
      galop::test::RecordingPanel panel;
      galop::DrawFirstCard(card, draws, panel);
      const galop::RaceOutcome race = galop::EvaluateRace(card.HorseRating, rnd);

      // Every win and pair bet on the card, one credit each.
      for (int h = 1; h <= galop::kHorses; ++h) {
        auto& bets = tally.win.at(static_cast<std::size_t>(Label(panel, galop::WinOddsSlot(h))));
        const std::int64_t paid = Settled(card, race, galop::WinBetSlot(h), 0, 1);
        ++bets.offered;
        if (paid > 0) ++bets.hits;
        expected.winPaid += static_cast<std::uint64_t>(paid);
        ++expected.winStaked;
      }
      for (int k = 0; k < galop::kPairCount; ++k) {
        auto& bets = tally.pair.at(static_cast<std::size_t>(Label(panel, galop::PairOddsSlot(k))));
        const std::int64_t paid = Settled(card, race, galop::PairBetSlot(k), 0, 1);
        ++bets.offered;
        if (paid > 0) ++bets.hits;
        expected.pairPaid += static_cast<std::uint64_t>(paid);
        ++expected.pairStaked;
      }

      // The favourite: the lowest printed win label, the lower number on a tie.
      int favourite = 1;
      for (int h = 2; h <= galop::kHorses; ++h)
        if (Label(panel, galop::WinOddsSlot(h)) < Label(panel, galop::WinOddsSlot(favourite)))
          favourite = h;
      const int favouriteSlot = galop::WinBetSlot(favourite);
      const std::int64_t perCredit = Settled(card, race, favouriteSlot, 0, 1);
      ++tally.favourite.offered;
      if (perCredit > 0) ++tally.favourite.hits;
      tally.favouritePaid += static_cast<std::uint64_t>(perCredit);

      // The favourite player stakes 10 while the credit allows.
      if (credit >= galop::sim::kPlayerStake) {
        credit = Settled(card, race, favouriteSlot, credit - galop::sim::kPlayerStake,
                         static_cast<int>(galop::sim::kPlayerStake));
        ++racesBet;
      }
      ++tally.races;
    }
    if (count == galop::sim::kPlayerRaces) {
      tally.playerCredits.push_back(credit);
      tally.playerRacesBet.push_back(racesBet);
    }
  }
  return expected;
}

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
  char line[256];
  std::snprintf(line, sizeof line, format, a, b, c);
  return line;
}

QString Figures(const galop::sim::LabelTally& bets) {
  return QStringLiteral("%1 offered, %2 hits").arg(bets.offered).arg(bets.hits);
}

}  // namespace

// galop-sim's bookkeeping on a small seeded survey: every count, payout and
// player's credit, and the figures the report prints from them.
class CardSurveyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { expected_ = PlayAsTheGame(); }

  void talliesWhatTheGameWouldPay_data() {
    QTest::addColumn<unsigned>("threads");
    QTest::newRow("one thread") << 1u;
    QTest::newRow("three threads") << 3u;
  }

  void talliesWhatTheGameWouldPay() {
    QFETCH(unsigned, threads);
    std::atomic<std::uint64_t> runsDone{0};
    const SurveyTally tally = galop::sim::RunCardSurvey(kRaces, kSeed, threads, runsDone);
    const SurveyTally& want = expected_.tally;
    QCOMPARE(runsDone.load(), galop::sim::RunsOf(kRaces));
    QCOMPARE(tally.races, want.races);
    for (std::size_t label = 0; label < want.win.size(); ++label)
      QVERIFY2(Figures(tally.win[label]) == Figures(want.win[label]),
               qPrintable(QStringLiteral("win label %1: %2, not %3")
                              .arg(label)
                              .arg(Figures(tally.win[label]), Figures(want.win[label]))));
    for (std::size_t label = 0; label < want.pair.size(); ++label)
      QVERIFY2(Figures(tally.pair[label]) == Figures(want.pair[label]),
               qPrintable(QStringLiteral("pair label %1: %2, not %3")
                              .arg(label)
                              .arg(Figures(tally.pair[label]), Figures(want.pair[label]))));
    QCOMPARE(Figures(tally.favourite), Figures(want.favourite));
    QCOMPARE(tally.favouritePaid, want.favouritePaid);
    QCOMPARE(tally.playerCredits, want.playerCredits);
    QCOMPARE(tally.playerRacesBet, want.playerRacesBet);
  }

  void reportPrintsThePayoutsPerTenStaked() {
    std::atomic<std::uint64_t> runsDone{0};
    const std::string report =
        galop::sim::FormatReport(galop::sim::RunCardSurvey(kRaces, kSeed, 1, runsDone), kSeed);
    const auto share = [](std::uint64_t part, std::uint64_t whole) {
      return static_cast<double>(part) / static_cast<double>(whole);
    };
    const Expected& e = expected_;
    const std::uint64_t allPaid = e.winPaid + e.pairPaid;
    const std::uint64_t allStaked = e.winStaked + e.pairStaked;
    const std::string lines[] = {
        Format("  the favourite wins %.2f %% of races and returns %.2f per 10 staked\n",
               100.0 * share(e.tally.favourite.hits, e.tally.favourite.offered),
               10.0 * share(e.tally.favouritePaid, e.tally.favourite.offered)),
        Format("House edge (share of stakes kept): win %.2f %%, pair %.2f %%, all bets %.2f %%\n",
               100.0 * (1.0 - share(e.winPaid, e.winStaked)),
               100.0 * (1.0 - share(e.pairPaid, e.pairStaked)),
               100.0 * (1.0 - share(allPaid, allStaked))),
    };
    for (const std::string& line : lines)
      QVERIFY2(report.find(line) != std::string::npos,
               qPrintable(QString::fromStdString("no line\n" + line + "in\n" + report)));
  }

 private:
  Expected expected_;
};

QTEST_GUILESS_MAIN(CardSurveyTest)
#include "tst_card_survey.moc"
