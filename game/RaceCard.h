// SPDX-License-Identifier: MIT
#pragma once

#include "BetSlots.h"
#include "GameState.h"
#include "PanelTexts.h"
#include "RandomSource.h"

namespace galop {

// The rating one draw gives a horse: Int(Rnd x 8) + 2, a whole number 2 to 9.
constexpr int RatingFromDraw(float draw) {
  return IntOfDraw(draw, 8) + 2;
}

// The odds a card prints and pays, from the horses' ratings.
constexpr int WinOddsLabel(int rating) {
  return 11 - rating;
}
constexpr int WinOdds(int rating) {
  return PaidFromPrinted(BetKind::Win, WinOddsLabel(rating));
}
constexpr int PairOdds(int ratingA, int ratingB) {
  return 20 - (ratingA + ratingB);
}

// Form_Load of the betting panel: reseed, seven ratings, credit 100, race
// number, the 28 odds with their labels, the start button caption.
void DrawFirstCard(GameState& state, RandomSource& rnd, PanelTexts& panel);

// The card drawn when the betting panel returns after a race: as the first
// card, but the credit carries over and every stake is cleared.
void DrawNextCard(GameState& state, RandomSource& rnd, PanelTexts& panel);

}  // namespace galop
