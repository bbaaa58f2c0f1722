// SPDX-License-Identifier: MIT
#pragma once

#include "LineKeyChances.h"
#include "RaceSteps.h"
#include "TrueOdds.h"

namespace galop {

// The ratings a card deals.
inline constexpr int kLowestCardRating = kLowestRunningRating;
inline constexpr int kHighestCardRating = kHighestRunningRating - kMostBoostPasses;

// A card's 28 hit rates computed, not sampled: the chance of every bet with
// the race's draws taken as exactly uniform, to within 1e-9. The result has
// no races and no interval (races 0, every half-width 0) and is complete.
//
// How: once the start boost is known, each horse runs on its own draws, and
// the finishing order follows from the line keys alone (LineKeyChances.h,
// PlacingKey). The line keys are swept in the order the finish line places
// them; at each key v and for each horse i standing there,
//   P(i first) gains p_i(v) x the product over the others of P(behind v),
//   P(j first, i second) gains p_i(v) x P(j ahead of v) x the same product
//   without j,
// a tie on v going to the lower horse number. The boost (9 to 13 passes,
// each on a horse drawn uniformly) is a mixture over multinomial counts c:
//   E[prod_j f_j(c_j)] = m! / 7^m [z^m] prod_j sum_k f_j(k) z^k / k!,
// and each horse's series is kept by its values at 14 points on a circle of
// radius 1/2, where the products are products of numbers; the coefficients
// of z^9..z^13 are read back once, from the sums, at the end.
//
// The keys are swept in pieces on `threads` threads (0: one per core), this
// one among them; the figures are the same on any number. A card rating
// outside 2..9 has no figures: every hit rate is NaN.
TrueOdds ExactTrueOdds(const RaceCardOdds& card, unsigned threads = 0);

}  // namespace galop
