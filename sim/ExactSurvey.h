// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace galop::sim {

// Every card the draw can deal, its bets' exact chances weighed by how
// often the draw deals the card's ratings.
struct ExactSurvey {
  int combinations = 0;  // sets of seven ratings, each computed once
  struct Label {
    double share = 0.0;    // share of the bets of its kind that print this label
    double hitRate = 0.0;  // chance of such a bet to be paid
  };
  std::array<Label, 10> win{};   // by label 2..9 (pays label - 1)
  std::array<Label, 17> pair{};  // by label 2..16 (pays the label)
  double winReturn = 0.0;        // paid per credit staked on every win bet alike
  double pairReturn = 0.0;       // the same for the pair bets
  double cardsWithValue = 0.0;   // share of cards with a bet returning more than it costs
  double bestReturn = 0.0;       // what a card's best bet returns per credit, on average
  double bestIsWin = 0.0;        // share of cards whose best bet is a win bet
};

// A set of seven card ratings, lowest first, and the share of the 8^7
// equally likely cards that deal it.
struct RatingCombination {
  std::array<int, 7> rating{};
  double weight = 0.0;
};

// Every set of seven card ratings, 3432 of them.
std::vector<RatingCombination> AllRatingCombinations();
int RatingCombinations();

// Computes every combination on `threads` threads (0: one per core); the
// horses of a combination run in rating order, lowest first. `done` counts
// the combinations finished.
ExactSurvey RunExactSurvey(unsigned threads, std::atomic<int>& done);

}  // namespace galop::sim
