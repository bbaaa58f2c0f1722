#pragma once

#include "GameState.h"
#include "PanelTexts.h"
#include "RandomSource.h"

namespace galop {

// Form_Load of the betting panel: reseed, seven ratings, credit 100, race
// number, the 28 odds with their labels, the start button caption.
void DrawFirstCard(GameState& state, RandomSource& rnd, PanelTexts& panel);

// The card drawn when the betting panel returns after a race: as the first
// card, but the credit carries over and every stake is cleared.
void DrawNextCard(GameState& state, RandomSource& rnd, PanelTexts& panel);

}  // namespace galop
