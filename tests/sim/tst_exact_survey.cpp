// SPDX-License-Identifier: MIT
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "ExactSurvey.h"

using galop::sim::RatingCombination;

// The survey weighs each set of ratings by how often the card draw deals
// it: checked against every one of the 8^7 cards, counted one by one.
class ExactSurveyTest : public QObject {
  Q_OBJECT
 private slots:
  void eachSetIsWeighedByTheCardsThatDealIt() {
    std::map<std::array<int, 7>, long> dealt;
    long cards = 0;
    for (long n = 0; n < (1L << 21); ++n, ++cards) {
      std::array<int, 7> rating{};
      for (std::size_t h = 0; h < rating.size(); ++h)
        rating[h] = 2 + static_cast<int>((n >> (3 * h)) & 7);
      std::sort(rating.begin(), rating.end());
      ++dealt[rating];
    }
    const std::vector<RatingCombination> all = galop::sim::AllRatingCombinations();
    QCOMPARE(all.size(), dealt.size());
    QCOMPARE(galop::sim::RatingCombinations(), 3432);
    double total = 0.0;
    for (const RatingCombination& c : all) {
      QVERIFY(std::is_sorted(c.rating.begin(), c.rating.end()));
      const auto found = dealt.find(c.rating);
      QVERIFY(found != dealt.end());
      QVERIFY(std::abs(c.weight - static_cast<double>(found->second) / static_cast<double>(cards)) <
              1e-15);
      total += c.weight;
    }
    QVERIFY(std::abs(total - 1.0) < 1e-12);
  }
};

QTEST_GUILESS_MAIN(ExactSurveyTest)
#include "tst_exact_survey.moc"
