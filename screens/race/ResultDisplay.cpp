// SPDX-License-Identifier: MIT
#include "ResultDisplay.h"

namespace galop {

namespace {

constexpr int kPlaceWidth = 1500;  // one cell of the place-label strip
constexpr int kPlaceHeight = 750;
constexpr int kPlaceOffset = 600;  // right of the horse's cell start
constexpr int kPlaceRowPitch = 810;
constexpr int kBannerWidth = 3000;  // one cell of the banner strip
constexpr int kBannerHeight = 750;
constexpr int kBannerX = 5000;
constexpr int kBannerY = 1000;
constexpr int kWinCell = 0;
constexpr int kLoseCell = 1;

}  // namespace

void DrawPlaces(PictureBox& raceSurface, const QImage& placeLabels, const GameState& state) {
  for (int i = 1; i <= kHorses; ++i)
    raceSurface.PaintPicture(placeLabels, state.HorseX[i] + kPlaceOffset,
                             static_cast<float>(kPlaceRowPitch * i), kPlaceWidth, kPlaceHeight,
                             kPlaceWidth * state.HorseRank[i], 0);
}

void DrawBanner(PictureBox& bannerSurface, const QImage& banners, bool playerWon) {
  const int cell = playerWon ? kWinCell : kLoseCell;
  bannerSurface.PaintPicture(banners, kBannerX, kBannerY, kBannerWidth, kBannerHeight,
                             kBannerWidth * cell, 0);
}

}  // namespace galop
