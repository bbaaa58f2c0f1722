// SPDX-License-Identifier: MIT
#include "ExactSurvey.h"

#include <algorithm>
#include <vector>

#include "BetSlots.h"
#include "ChunkedWork.h"
#include "ExactOdds.h"
#include "RaceCard.h"

namespace galop::sim {

namespace {

constexpr int kRatingsDealt = kHighestCardRating - kLowestCardRating + 1;  // 8

RaceCardOdds CardOf(const RatingCombination& c) {
  const auto rating = [&](int horse) { return c.rating[static_cast<std::size_t>(horse - 1)]; };
  RaceCardOdds card;
  for (int h = 1; h <= kHorses; ++h) {
    card.HorseRating[h] = static_cast<float>(rating(h));
    card.Odds[static_cast<std::size_t>(WinOddsSlot(h))] = static_cast<float>(WinOdds(rating(h)));
  }
  for (int k = 0; k < kPairCount; ++k) {
    const HorsePair& p = kPairs[static_cast<std::size_t>(k)];
    card.Odds[static_cast<std::size_t>(PairOddsSlot(k))] =
        static_cast<float>(PairOdds(rating(p.a), rating(p.b)));
  }
  return card;
}

int Label(const RaceCardOdds& card, int slot) {
  const int pays = static_cast<int>(card.Odds[static_cast<std::size_t>(slot)]);
  return PrintedOddsOfOddsSlot(slot, pays);
}

}  // namespace

// Every set, and how many of the 8^7 cards deal it: 7! over the factorials
// of how often each rating appears.
std::vector<RatingCombination> AllRatingCombinations() {
  std::vector<RatingCombination> all;
  RatingCombination c;
  const auto deal = [&](auto& self, std::size_t horse, int lowest) -> void {
    if (horse == c.rating.size()) {
      double weight = 1.0;
      int run = 1;
      for (std::size_t h = 0; h < c.rating.size(); ++h) {
        weight *= static_cast<double>(h + 1) / kRatingsDealt;
        run = h > 0 && c.rating[h] == c.rating[h - 1] ? run + 1 : 1;
        weight /= run;
      }
      c.weight = weight;
      all.push_back(c);
      return;
    }
    for (int r = lowest; r <= kHighestCardRating; ++r) {
      c.rating[horse] = r;
      self(self, horse + 1, r);
    }
  };
  deal(deal, 0, kLowestCardRating);
  return all;
}

int RatingCombinations() {
  static const int count = static_cast<int>(AllRatingCombinations().size());
  return count;
}

ExactSurvey RunExactSurvey(unsigned threads, std::atomic<int>& done) {
  const std::vector<RatingCombination> all = AllRatingCombinations();
  std::vector<TrueOdds> odds(all.size());
  RunChunks<int>(
      all.size(), threads,
      [&](std::uint64_t n, int&) {
        odds[n] = ExactTrueOdds(CardOf(all[n]), 1);
        ++done;
        return true;
      },
      [](const int&) {});

  // Added up in combination order: the same report on any thread count.
  ExactSurvey survey;
  survey.combinations = static_cast<int>(all.size());
  std::array<double, 10> winHits{};
  std::array<double, 17> pairHits{};
  for (std::size_t n = 0; n < all.size(); ++n) {
    const RaceCardOdds card = CardOf(all[n]);
    const double w = all[n].weight;
    double best = 0.0;
    bool bestIsWin = false;
    for (int slot = 0; slot < kOddsLabels; ++slot) {
      const auto s = static_cast<std::size_t>(slot);
      const auto label = static_cast<std::size_t>(Label(card, slot));
      const bool win = KindOfOddsSlot(slot) == BetKind::Win;
      const double hit = odds[n].hitRate[s];
      (win ? survey.win[label].share : survey.pair[label].share) +=
          w / (win ? kHorses : kPairCount);
      (win ? winHits[label] : pairHits[label]) += w * hit / (win ? kHorses : kPairCount);
      const double returned = card.Odds[s] * hit;
      (win ? survey.winReturn : survey.pairReturn) += w * returned / (win ? kHorses : kPairCount);
      if (returned > best) {
        best = returned;
        bestIsWin = win;
      }
    }
    survey.cardsWithValue += best > 1.0 ? w : 0.0;
    survey.bestReturn += w * best;
    survey.bestIsWin += bestIsWin ? w : 0.0;
  }
  for (std::size_t label = 0; label < survey.win.size(); ++label)
    if (survey.win[label].share > 0)
      survey.win[label].hitRate = winHits[label] / survey.win[label].share;
  for (std::size_t label = 0; label < survey.pair.size(); ++label)
    if (survey.pair[label].share > 0)
      survey.pair[label].hitRate = pairHits[label] / survey.pair[label].share;
  return survey;
}

}  // namespace galop::sim
