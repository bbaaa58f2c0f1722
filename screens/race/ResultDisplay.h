// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "GameState.h"
#include "PictureBox.h"

namespace galop {

// Each horse's finishing place, from the place-label strip, just right of it.
void DrawPlaces(PictureBox& raceSurface, const QImage& placeLabels, const GameState& state);

// The win or lose banner on the result surface.
void DrawBanner(PictureBox& bannerSurface, const QImage& banners, bool playerWon);

}  // namespace galop
