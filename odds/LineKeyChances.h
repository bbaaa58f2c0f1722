// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace galop {

// How likely each line key is for a horse of a given boosted rating, with
// the draws taken as exactly uniform. A horse of rating R stands after the
// last moving tick at 600 + 10 R S, S the sum of its 152 draws, so its line
// key is floor(900 + 10 R S); the chance of key v is the chance that S lies
// in [(v - 900) / 10R, (v + 1 - 900) / 10R).
struct LineKeyChances {
  int first = 0;               // the lowest line key with a chance
  std::vector<double> chance;  // chance[v - first] of line key v
  int last() const { return first + static_cast<int>(chance.size()) - 1; }
  double at(int lineKey) const {
    return lineKey < first || lineKey > last() ? 0.0
                                               : chance[static_cast<std::size_t>(lineKey - first)];
  }
};

// The ratings a horse can run at: 2..9 drawn, up to 13 boosts.
inline constexpr int kLowestRunningRating = 2;
inline constexpr int kHighestRunningRating = 22;

// The chances for `rating` (kLowestRunningRating..kHighestRunningRating),
// computed on first use for every rating at once and kept; safe to call from
// any thread. Keys beyond ten standard deviations of S from its mean are
// left out: together they carry less than 1e-21.
const LineKeyChances& LineKeyChancesOf(int rating);

// The share of sums of 152 uniform draws below s, to within 1e-15.
double ShareOfSumsBelow(double s);

// sin x and cos x for |x| <= 4 from their series, in plain double
// arithmetic: the same figures on every CPU, whatever its maths library.
void SinCos(double x, double& sine, double& cosine);

}  // namespace galop
