#pragma once

#include <QImage>
#include <functional>

#include "GameState.h"
#include "PictureBox.h"
#include "Settlement.h"
#include "SoundService.h"

namespace galop {

// Each horse's finishing place, from the place-label strip, just right of it.
void DrawPlaces(PictureBox& picture1, const QImage& placeLabels, const GameState& state);

// The win or lose banner on the result surface.
void DrawBanner(PictureBox& picture2, const QImage& banners, bool playerWon);

// What the end of a race works on besides the game state.
struct RaceEndControls {
  std::function<void()> stopRaceTimer;
  SoundService& sound;
  PictureBox& picture1;
  PictureBox& picture2;
  CreditChanged creditChanged;  // after each payment
  std::function<void()> armReturnTimer;
};

// The end of a race: stop the race and its sound, show the places, pay the
// bets, show the banner and arm the return to the betting panel.
void EndRace(GameState& state, const RaceEndControls& controls);

}  // namespace galop
