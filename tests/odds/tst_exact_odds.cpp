// SPDX-License-Identifier: MIT
#include <QtTest>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <vector>

#include "BetSlots.h"
#include "ExactOdds.h"
#include "GameState.h"
#include "LineKeyChances.h"
#include "RaceCard.h"
#include "RaceEvaluator.h"
#include "RandomSource.h"
#include "RecordingPanel.h"
#include "TrueOdds.h"

using galop::RaceCardOdds;
using galop::TrueOdds;

Q_DECLARE_METATYPE(RaceCardOdds)

namespace {

using Ratings = std::array<int, 7>;

RaceCardOdds CardOf(const Ratings& ratings) {
  RaceCardOdds card;
  for (int h = 1; h <= galop::kHorses; ++h) {
    const int r = ratings[static_cast<std::size_t>(h - 1)];
    card.HorseRating[h] = static_cast<float>(r);
    card.Odds[static_cast<std::size_t>(galop::WinOddsSlot(h))] = static_cast<float>(10 - r);
  }
  return card;
}

// A card as the game draws it.
RaceCardOdds DrawnCard(std::uint32_t seed) {
  galop::GameState state;
  galop::StdRandomSource rnd(seed);
  galop::test::RecordingPanel panel;
  galop::DrawFirstCard(state, rnd, panel);
  return galop::CardOf(state);
}

double WinSum(const TrueOdds& odds) {
  return std::accumulate(odds.hitRate.begin(), odds.hitRate.begin() + galop::kHorses, 0.0);
}

double PairSum(const TrueOdds& odds) {
  return std::accumulate(odds.hitRate.begin() + galop::kHorses,
                         odds.hitRate.begin() + galop::kOddsLabels, 0.0);
}

// The share of sums of n uniform draws below s from the Edgeworth series of
// their standardised sum to 1/n^2: a separate road to the same figure, off
// by less than 1e-7 for n = 152.
double EdgeworthShare(double s) {
  constexpr double n = 152.0;
  const double z = (s - n / 2) / std::sqrt(n / 12);
  const double lambda4 = -1.2 / n;              // excess kurtosis of the standardised sum
  const double lambda6 = 48.0 / (7.0 * n * n);  // its sixth cumulant
  const double he3 = z * z * z - 3 * z;
  const double he5 = std::pow(z, 5) - 10 * std::pow(z, 3) + 15 * z;
  const double he7 = std::pow(z, 7) - 21 * std::pow(z, 5) + 105 * std::pow(z, 3) - 105 * z;
  const double normal = 0.5 * std::erfc(-z / std::sqrt(2.0));
  const double density = std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi);
  return normal -
         density * (lambda4 / 24 * he3 + lambda6 / 720 * he5 + lambda4 * lambda4 / 1152 * he7);
}

// P(horse 1 first) on a card of horse 1 rated `front` and six horses rated
// `rest`, the boost counted out pass count by pass count: every way the
// passes can fall, with its multinomial weight. Horse 1 wins every tie on a
// line key, so only how many passes each of the others gets matters, not
// which of them gets them.
double FrontRunnerWinsByCountingBoosts(int front, int rest) {
  // Line keys in the order the finish line places them, and for every
  // rating the chance of being placed before each of them.
  const galop::LineKeyChances& slowest = galop::LineKeyChancesOf(2);
  const galop::LineKeyChances& fastest = galop::LineKeyChancesOf(22);
  std::vector<int> keys;
  for (int v = slowest.first; v <= fastest.last(); ++v) keys.push_back(v);
  std::stable_sort(keys.begin(), keys.end(),
                   [](int a, int b) { return galop::PlacingKey(a) < galop::PlacingKey(b); });
  std::map<int, std::vector<double>> placedBefore;  // by rating, [v - slowest.first]
  for (int rating = rest; rating <= rest + 13; ++rating) {
    std::vector<double>& before = placedBefore[rating];
    before.assign(keys.size(), 0.0);
    double passed = 0.0;
    for (const int v : keys) {
      before[static_cast<std::size_t>(v - slowest.first)] = passed;
      passed += galop::LineKeyChancesOf(rating).at(v);
    }
  }

  // Weights of (passes of horse 1, sorted passes of the others).
  std::map<std::vector<int>, double> weightOf;
  for (int m = 9; m <= 13; ++m) {
    std::vector<int> passes(7, 0);
    const auto deal = [&](auto& self, int horse, int left, double weight) -> void {
      if (horse == 6) {
        passes[6] = left;
        std::vector<int> key(passes);
        std::sort(key.begin() + 1, key.end());
        double w = weight;
        for (int f = 1; f <= left; ++f) w /= f;
        weightOf[key] += w;
        return;
      }
      for (int c = 0; c <= left; ++c) {
        passes[static_cast<std::size_t>(horse)] = c;
        double w = weight;
        for (int f = 1; f <= c; ++f) w /= f;
        self(self, horse + 1, left - c, w);
      }
    };
    double factor = 1.0 / 5;  // each pass count equally likely, then m! / 7^m
    for (int f = 1; f <= m; ++f) factor *= f / 7.0;
    deal(deal, 0, m, factor);
  }

  double wins = 0.0;
  for (const auto& [passes, weight] : weightOf) {
    const galop::LineKeyChances& law = galop::LineKeyChancesOf(front + passes[0]);
    double chance = 0.0;
    for (int v = law.first; v <= law.last(); ++v) {
      double othersBehind = 1.0;
      for (std::size_t j = 1; j < passes.size(); ++j)
        othersBehind *=
            1.0 - placedBefore[rest + passes[j]][static_cast<std::size_t>(v - slowest.first)];
      chance += law.at(v) * othersBehind;
    }
    wins += weight * chance;
  }
  return wins;
}

#if defined(__SANITIZE_ADDRESS__)
// The checked build runs races some fifty times slower.
constexpr std::uint64_t kSampledRaces = 1'000'000;
#else
constexpr std::uint64_t kSampledRaces = 20'000'000;
#endif
constexpr double kZ999 = 3.2905267314918945;  // two-sided 99.9 % of the normal distribution
constexpr double kZ999Over99 = kZ999 / 2.5758293035489004;

}  // namespace

class ExactOddsTest : public QObject {
  Q_OBJECT
 private slots:
  void theShareOfSumsMatchesItsExpansion_data() {
    QTest::addColumn<double>("s");
    for (const double s : {52.0, 60.5, 66.0, 70.0, 73.3, 76.0, 79.1, 83.0, 88.0, 95.0})
      QTest::addRow("S below %g", s) << s;
  }
  void theShareOfSumsMatchesItsExpansion() {
    QFETCH(double, s);
    QVERIFY2(std::abs(galop::ShareOfSumsBelow(s) - EdgeworthShare(s)) < 3e-7,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(galop::ShareOfSumsBelow(s), 0, 'g', 12)
                            .arg(EdgeworthShare(s), 0, 'g', 12)));
  }

  // The sum lies in [0, 152]: nothing below 0, everything below 152, half
  // below the middle; and a horse's line keys carry all its chance.
  void theShareOfSumsHasItsEnds() {
    QCOMPARE(galop::ShareOfSumsBelow(0.0), 0.0);
    QCOMPARE(galop::ShareOfSumsBelow(152.0), 1.0);
    QVERIFY(std::abs(galop::ShareOfSumsBelow(76.0) - 0.5) < 1e-15);
    for (int rating = galop::kLowestRunningRating; rating <= galop::kHighestRunningRating;
         ++rating) {
      const std::vector<double>& chance = galop::LineKeyChancesOf(rating).chance;
      QVERIFY(std::abs(std::accumulate(chance.begin(), chance.end(), 0.0) - 1.0) < 1e-13);
    }
  }

  void everyRaceHasOneWinnerAndOnePair_data() {
    QTest::addColumn<RaceCardOdds>("card");
    QTest::addRow("all rated 2") << CardOf({2, 2, 2, 2, 2, 2, 2});
    QTest::addRow("all rated 9") << CardOf({9, 9, 9, 9, 9, 9, 9});
    QTest::addRow("2 to 8") << CardOf({2, 3, 4, 5, 6, 7, 8});
    QTest::addRow("drawn card 11") << DrawnCard(11);
    QTest::addRow("drawn card 12") << DrawnCard(12);
  }
  void everyRaceHasOneWinnerAndOnePair() {
    QFETCH(RaceCardOdds, card);
    const TrueOdds odds = galop::ExactTrueOdds(card);
    QVERIFY(odds.complete);
    QVERIFY2(std::abs(WinSum(odds) - 1.0) < 1e-9,
             qPrintable(QString::number(WinSum(odds), 'g', 15)));
    QVERIFY2(std::abs(PairSum(odds) - 1.0) < 1e-9,
             qPrintable(QString::number(PairSum(odds), 'g', 15)));
    for (int slot = 0; slot < galop::kOddsLabels; ++slot) {
      const auto s = static_cast<std::size_t>(slot);
      QVERIFY(odds.hitRate[s] > -1e-12 && odds.hitRate[s] < 1.0);
      QCOMPARE(odds.returnPer10[s], 10.0 * card.Odds[s] * odds.hitRate[s]);
    }
  }

  // Seven equal horses have the same chance but for the tie rule: two
  // horses on the same line key are placed by number, so a lower number
  // wins a little more often, by well under 0.01 point a place.
  void equalRatingsGiveEqualChances_data() {
    QTest::addColumn<int>("rating");
    for (const int rating : {2, 5, 9}) QTest::addRow("all rated %d", rating) << rating;
  }
  void equalRatingsGiveEqualChances() {
    QFETCH(int, rating);
    const TrueOdds odds =
        galop::ExactTrueOdds(CardOf({rating, rating, rating, rating, rating, rating, rating}));
    for (int h = 1; h <= galop::kHorses; ++h) {
      const double win = odds.hitRate[static_cast<std::size_t>(galop::WinOddsSlot(h))];
      QVERIFY2(std::abs(win - 1.0 / 7) < 2e-4, qPrintable(QString::number(win, 'g', 12)));
      if (h > 1) QVERIFY(win < odds.hitRate[static_cast<std::size_t>(galop::WinOddsSlot(h - 1))]);
    }
    for (int k = 0; k < galop::kPairCount; ++k) {
      const double pair = odds.hitRate[static_cast<std::size_t>(galop::PairOddsSlot(k))];
      QVERIFY2(std::abs(pair - 1.0 / 21) < 2e-4, qPrintable(QString::number(pair, 'g', 12)));
    }
    // Pairs 1-7 and 2-6 hold the same numbers between them: the same chance.
    const auto pairOf = [&](int a, int b) {
      return odds.hitRate[static_cast<std::size_t>(galop::PairOddsSlot(galop::PairOf(a, b)))];
    };
    QVERIFY(std::abs(pairOf(1, 7) - pairOf(3, 5)) < 1e-6);
    QVERIFY(pairOf(1, 2) > pairOf(1, 3) && pairOf(1, 3) > pairOf(2, 3));
  }

  // Horse 1 rated 9 against six rated 2: its win against the boost counted
  // out way by way; the six share the pairs with it, near a sixth each.
  void oneHorseInFrontAgainstTheBoostCountedOut() {
    const TrueOdds odds = galop::ExactTrueOdds(CardOf({9, 2, 2, 2, 2, 2, 2}));
    const double counted = FrontRunnerWinsByCountingBoosts(9, 2);
    QVERIFY2(std::abs(odds.hitRate[0] - counted) < 1e-9,
             qPrintable(QStringLiteral("%1 against %2")
                            .arg(odds.hitRate[0], 0, 'g', 12)
                            .arg(counted, 0, 'g', 12)));
    QVERIFY(odds.hitRate[0] > 0.99);
    double withHorse1 = 0.0;
    for (int other = 2; other <= galop::kHorses; ++other) {
      const double pair =
          odds.hitRate[static_cast<std::size_t>(galop::PairOddsSlot(galop::PairOf(1, other)))];
      QVERIFY(std::abs(pair - 1.0 / 6) < 1e-3);
      withHorse1 += pair;
    }
    QVERIFY(withHorse1 > 0.999);
  }

  // The figures of a card against 20 million of its races run with the
  // game's arithmetic: every bet within the races' 99.9 % interval. The
  // races are seeded, so the check is the same on every run.
  void agreesWithTheSampledRaces_data() {
    QTest::addColumn<RaceCardOdds>("card");
    QTest::addColumn<std::uint64_t>("stream");
    QTest::addRow("drawn card 21") << DrawnCard(21) << std::uint64_t{1};
    QTest::addRow("drawn card 22") << DrawnCard(22) << std::uint64_t{2};
    QTest::addRow("2 9 9 2 5 9 3") << CardOf({2, 9, 9, 2, 5, 9, 3}) << std::uint64_t{3};
  }
  void agreesWithTheSampledRaces() {
    QFETCH(RaceCardOdds, card);
    QFETCH(std::uint64_t, stream);
    const TrueOdds exact = galop::ExactTrueOdds(card);
    const TrueOdds sampled = galop::SimulateTrueOdds(card, {kSampledRaces, stream, 0, 0.0});
    QCOMPARE(sampled.races, kSampledRaces);
    for (int slot = 0; slot < galop::kOddsLabels; ++slot) {
      const auto s = static_cast<std::size_t>(slot);
      // The races' own interval, or for a bet so rare that they saw it a
      // few times or never, the interval the exact rate gives so many
      // races, one race wider for the count being whole.
      const double p = exact.hitRate[s];
      const double n = static_cast<double>(kSampledRaces);
      const double within = std::max(kZ999Over99 * sampled.halfWidth99[s],
                                     kZ999 * std::sqrt(std::max(p * (1 - p), 0.0) / n)) +
                            1.0 / n;
      QVERIFY2(std::abs(exact.hitRate[s] - sampled.hitRate[s]) <= within,
               qPrintable(QStringLiteral("slot %1: exact %2 %, %3 races %4 % ± %5")
                              .arg(slot)
                              .arg(100 * exact.hitRate[s], 0, 'f', 4)
                              .arg(kSampledRaces)
                              .arg(100 * sampled.hitRate[s], 0, 'f', 4)
                              .arg(100 * within, 0, 'f', 4)));
    }
  }

  // The sweep is cut into pieces run on threads: the pieces, not the
  // threads, decide the sums, so the figures are the same to the bit.
  void theFiguresDoNotDependOnTheThreads() {
    const RaceCardOdds card = DrawnCard(31);
    const TrueOdds one = galop::ExactTrueOdds(card, 1);
    const TrueOdds three = galop::ExactTrueOdds(card, 3);
    for (std::size_t s = 0; s < one.hitRate.size(); ++s)
      QCOMPARE(std::bit_cast<std::uint64_t>(one.hitRate[s]),
               std::bit_cast<std::uint64_t>(three.hitRate[s]));
  }

  // A card the game cannot draw has no figures, rather than made-up ones.
  void aRatingOutsideTheDrawHasNoFigures_data() {
    QTest::addColumn<float>("rating");
    QTest::addRow("1") << 1.0f;
    QTest::addRow("10") << 10.0f;
    QTest::addRow("4.5") << 4.5f;
    QTest::addRow("NaN") << std::numeric_limits<float>::quiet_NaN();
  }
  void aRatingOutsideTheDrawHasNoFigures() {
    QFETCH(float, rating);
    RaceCardOdds card = CardOf({5, 5, 5, 5, 5, 5, 5});
    card.HorseRating[4] = rating;
    const TrueOdds odds = galop::ExactTrueOdds(card);
    for (const double hitRate : odds.hitRate) QVERIFY(std::isnan(hitRate));
  }
};

QTEST_GUILESS_MAIN(ExactOddsTest)
#include "tst_exact_odds.moc"
