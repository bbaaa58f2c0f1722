// SPDX-License-Identifier: MIT
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <future>
#include <mutex>
#include <numeric>
#include <optional>
#include <string>
#include <thread>

#include "BetSlots.h"
#include "BetWorth.h"
#include "GameState.h"
#include "RaceCard.h"
#include "RandomSource.h"
#include "RecordingPanel.h"
#include "TrueOdds.h"

using galop::RaceCardOdds;
using galop::TrueOdds;
using galop::TrueOddsSettings;

namespace {

// A card as the game draws it, ratings and stored odds together.
RaceCardOdds DrawnCard(std::uint32_t seed) {
  galop::GameState state;
  galop::StdRandomSource rnd(seed);
  galop::test::RecordingPanel panel;
  galop::DrawFirstCard(state, rnd, panel);
  return galop::CardOf(state);
}

RaceCardOdds OneStrongHorse() {
  galop::GameState state;
  state.HorseRating = {0, 2, 2, 9, 2, 2, 2, 2, 0};
  // Odds as the card would store them: 10 - r for a win, 20 - (ra + rb) for a pair.
  RaceCardOdds card = galop::CardOf(state);
  for (int h = 1; h <= 7; ++h)
    card.Odds[static_cast<std::size_t>(h - 1)] = 10 - card.HorseRating[h];
  return card;
}

double Sum(const TrueOdds& odds, int from, int to) {
  return std::accumulate(odds.hitRate.begin() + from, odds.hitRate.begin() + to + 1, 0.0);
}

constexpr int kRaces = 20000;

}  // namespace

class TrueOddsTest : public QObject {
  Q_OBJECT
 private slots:
  void everyRaceHasOneWinnerAndOnePair() {
    const TrueOdds odds = galop::SimulateTrueOdds(DrawnCard(11), {kRaces, 5, 2});
    QVERIFY(odds.complete);
    QCOMPARE(odds.races, std::uint64_t{kRaces});
    QCOMPARE(Sum(odds, 0, 6), 1.0);
    QCOMPARE(Sum(odds, 7, 27), 1.0);
  }

  void aStrongHorseUsuallyWinsAndPaysLittle() {
    const TrueOdds odds = galop::SimulateTrueOdds(OneStrongHorse(), {kRaces, 3, 0});
    QVERIFY2(odds.hitRate[2] > 0.9, qPrintable(QString::number(odds.hitRate[2])));
    // Rated 9, it pays 1 per credit: a sure win would give back 10 for 10.
    QCOMPARE(odds.odds[2], 1.0f);
    QVERIFY(odds.returnPer10[2] < 10.0);
  }

  // The fast generator must give the races the game's own source gives:
  // every bet's share agrees within a few standard errors.
  void agreesWithRacesOnTheGamesSource() {
    const RaceCardOdds card = DrawnCard(31);
    const TrueOdds odds = galop::SimulateTrueOdds(card, {kRaces, 6, 0});
    std::array<int, 29> hits{};
    galop::StdRandomSource rnd(6);
    for (int n = 0; n < kRaces; ++n) {
      const galop::RaceOutcome race = galop::EvaluateRace(card.HorseRating, rnd);
      ++hits[static_cast<std::size_t>(race.FirstHorse - 1)];
      for (int k = 0; k < galop::kPairCount; ++k) {
        const galop::HorsePair& pair = galop::kPairs[static_cast<std::size_t>(k)];
        if ((race.FirstHorse == pair.a && race.SecondHorse == pair.b) ||
            (race.FirstHorse == pair.b && race.SecondHorse == pair.a))
          ++hits[static_cast<std::size_t>(galop::PairOddsSlot(k))];
      }
    }
    for (std::size_t slot = 0; slot < 28; ++slot) {
      const double p = static_cast<double>(hits[slot]) / kRaces;
      const double error = std::sqrt(2.0 * std::max(p * (1.0 - p), 1e-4) / kRaces);
      QVERIFY2(
          std::abs(odds.hitRate[slot] - p) < 5.0 * error,
          qPrintable(
              QStringLiteral("slot %1: %2 against %3").arg(slot).arg(odds.hitRate[slot]).arg(p)));
    }
  }

  // Chunks on their own streams: the thread count changes nothing.
  void sameSeedSameNumbersOnAnyThreadCount() {
    const RaceCardOdds card = DrawnCard(23);
    const TrueOdds one = galop::SimulateTrueOdds(card, {kRaces + 123, 9, 1});
    const TrueOdds three = galop::SimulateTrueOdds(card, {kRaces + 123, 9, 3});
    QCOMPARE(one.hitRate, three.hitRate);
    const TrueOdds otherSeed = galop::SimulateTrueOdds(card, {kRaces + 123, 10, 1});
    QVERIFY(one.hitRate != otherSeed.hitRate);
  }

  // Races run until the widest interval is narrow enough, decided on whole
  // rounds: the same figures on any thread count, and not many races more
  // than the precision needs.
  void stopsOnceEveryBetIsKnownToThePrecisionAsked() {
    const RaceCardOdds card = DrawnCard(40);
    const TrueOdds one = galop::SimulateTrueOdds(card, {2'000'000, 4, 1, 0.002});
    QVERIFY(one.complete);
    QVERIFY2(one.worstHalfWidth99 <= 0.002, qPrintable(QString::number(one.worstHalfWidth99)));
    QCOMPARE(one.worstHalfWidth99,
             *std::max_element(one.halfWidth99.begin(), one.halfWidth99.begin() + 28));
    // A bet near one half needs about 415,000 independent races for ±0.2 point.
    QVERIFY2(one.races < 600'000, qPrintable(QString::number(one.races)));
    const TrueOdds three = galop::SimulateTrueOdds(card, {2'000'000, 4, 3, 0.002});
    QCOMPARE(three.races, one.races);
    QCOMPARE(three.hitRate, one.hitRate);
    QCOMPARE(three.halfWidth99, one.halfWidth99);
  }

  void theBudgetEndsTheRacesFirst() {
    const TrueOdds odds = galop::SimulateTrueOdds(DrawnCard(41), {30'001, 4, 0, 0.0001});
    QVERIFY(odds.complete);
    QCOMPARE(odds.races, std::uint64_t{30'001});
    QVERIFY(odds.worstHalfWidth99 > 0.0001);
  }

  void aStopRequestEndsTheRacesEarly() {
    std::stop_source stop;
    stop.request_stop();
    const TrueOdds odds = galop::SimulateTrueOdds(DrawnCard(1), {kRaces, 1, 2}, stop.get_token());
    QVERIFY(!odds.complete);
    QVERIFY(odds.races < std::uint64_t{kRaces});
  }

  void betWorth_data() {
    QTest::addColumn<int>("oddsSlot");
    QTest::addColumn<float>("storedOdds");
    QTest::addColumn<double>("hitRate");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<qlonglong>("pays");
    QTest::newRow("win pays the stored odds, not the label")
        << 2 << 4.0f << 0.412 << true << qlonglong{4};
    QTest::newRow("pair") << 15 << 15.0f << 0.031 << true << qlonglong{15};
    QTest::newRow("pair never seen") << 27 << 16.0f << 0.0 << true << qlonglong{16};
    QTest::newRow("no bet beyond the last pair") << 28 << 3.0f << 0.5 << false << qlonglong{0};
    QTest::newRow("no bet before the first") << -1 << 3.0f << 0.5 << false << qlonglong{0};
    // A figure that is no number is not shown as some stand-in: the bet has
    // no worth, and the panel says the card has no true odds.
    QTest::newRow("hit rate no number") << 3 << 5.0f << std::nan("") << false << qlonglong{0};
    QTest::newRow("hit rate infinite") << 9 << 12.0f << HUGE_VAL << false << qlonglong{0};
    QTest::newRow("return beyond any card") << 9 << 12.0f << 1e300 << false << qlonglong{0};
  }
  void betWorth() {
    QFETCH(int, oddsSlot);
    QFETCH(float, storedOdds);
    QFETCH(double, hitRate);
    QFETCH(bool, shown);
    QFETCH(qlonglong, pays);
    TrueOdds odds;
    const auto slot = static_cast<std::size_t>(std::clamp(oddsSlot, 0, 28));
    odds.odds[slot] = storedOdds;
    odds.hitRate[slot] = hitRate;
    odds.returnPer10[slot] = 10.0 * storedOdds * hitRate;
    const std::optional<galop::BetWorth> worth = galop::WorthOf(odds, oddsSlot);
    QCOMPARE(worth.has_value(), shown);
    if (!worth) return;
    QCOMPARE(worth->oddsSlot, oddsSlot);
    QCOMPARE(worth->pays, pays);
    QCOMPARE(worth->hitRate, hitRate);
    QCOMPARE(worth->returnPer10, 10.0 * storedOdds * hitRate);
  }
};

QTEST_GUILESS_MAIN(TrueOddsTest)
#include "tst_true_odds.moc"
