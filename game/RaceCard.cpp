// SPDX-License-Identifier: MIT
#include "RaceCard.h"

#include <string>

#include "BetSlots.h"
#include "NumberText.h"

namespace galop {

namespace {

// Int(Rnd * 8) + 2: one draw per horse, horse 1 first; the places of the
// last race are cleared with it.
void DrawRatings(GameState& state, RandomSource& rnd) {
  for (int h = 1; h <= kHorses; ++h) {
    state.HorseRating[h] = static_cast<float>(RatingFromDraw(rnd.Rnd()));
    state.HorseRank[h] = 0;
  }
}

int Rating(const GameState& state, int horse) {
  return static_cast<int>(state.HorseRating[horse]);
}

void WriteWinOdds(GameState& state, PanelTexts& panel) {
  for (int h = 1; h <= kHorses; ++h) {
    const int r = Rating(state, h);
    panel.SetOddsLabel(WinOddsSlot(h), PlainText(WinOddsLabel(r)));
    state.Odds[WinOddsSlot(h)] = static_cast<float>(WinOdds(r));
  }
}

void WritePairOdds(GameState& state, PanelTexts& panel) {
  for (int k = 0; k < kPairCount; ++k) {
    const int j = PairOddsSlot(k);
    const int odds = PairOdds(Rating(state, kPairs[k].a), Rating(state, kPairs[k].b));
    panel.SetOddsLabel(j, PlainText(odds));
    state.Odds[j] = static_cast<float>(odds);
  }
}

// The settled stakes are dropped, not refunded.
void ClearStakes(GameState& state, PanelTexts& panel) {
  for (int i = 0; i < kBetSlots; ++i) {
    if (!IsBetSlot(i)) continue;
    panel.SetBetCaption(i, "");
    state.Bet[i] = 0;
  }
}

}  // namespace

void DrawFirstCard(GameState& state, RandomSource& rnd, PanelTexts& panel) {
  rnd.Reseed();
  state.CardSeed = rnd.CardSeed();
  DrawRatings(state, rnd);
  state.Credit = kStartCredit;
  panel.SetCreditLabel(SignedText(state.Credit));
  state.RaceNumber = state.RaceNumber + 1;
  WriteWinOdds(state, panel);
  WritePairOdds(state, panel);
  panel.SetStartCaption(state.RaceNumber, StartCaptionSpacing::FirstCard);
}

void DrawNextCard(GameState& state, RandomSource& rnd, PanelTexts& panel) {
  rnd.Reseed();
  state.CardSeed = rnd.CardSeed();
  DrawRatings(state, rnd);
  panel.SetCreditLabel(SignedText(state.Credit));
  state.RaceNumber = state.RaceNumber + 1;
  WriteWinOdds(state, panel);
  WritePairOdds(state, panel);
  ClearStakes(state, panel);
  panel.SetStartCaption(state.RaceNumber, StartCaptionSpacing::LaterCard);
}

}  // namespace galop
