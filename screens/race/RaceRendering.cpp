// SPDX-License-Identifier: MIT
#include "RaceRendering.h"

namespace galop {

namespace {

constexpr int kSheetColumn = 1200;  // horse i's colours: sheet x = 1200 i
constexpr int kFrameTop = 500;      // frame f: sheet y = 500 + 1500 f
constexpr int kFramePitch = 1500;
constexpr int kEraseX = 0;  // an all-black square of the sheet
constexpr int kEraseY = 5000;
constexpr int kStripScroll = 300;  // units per tick
constexpr int kBottomStripY = 6500;

}  // namespace

void EraseHorses(PictureBox& raceSurface, const QImage& spriteSheet, const GameState& state) {
  for (int i = 1; i <= kHorses; ++i)
    raceSurface.PaintPicture(spriteSheet, state.HorseX[i], static_cast<float>(HorseRowY(i)),
                             kSpriteCell, kSpriteCell, kEraseX, kEraseY);
}

void DrawRaceTick(PictureBox& raceSurface, const QImage& spriteSheet, const QImage& trackStrip,
                  const GameState& state) {
  const int frameY = kFrameTop + kFramePitch * state.RunFrame;
  for (int i = 1; i <= kHorses; ++i)
    raceSurface.PaintPicture(spriteSheet, state.HorseX[i], static_cast<float>(HorseRowY(i)),
                             kSpriteCell, kSpriteCell, kSheetColumn * i, frameY);

  // The strips go on last, over the horses; the field seems to run past.
  const int stripX = kStripScroll * state.RaceTick;
  raceSurface.PaintPicture(trackStrip, 0.0f, static_cast<float>(kBottomStripY), kStripWidth,
                           kStripHeight, stripX, 0);
  raceSurface.PaintPicture(trackStrip, 0.0f, 0.0f, kStripWidth, kStripHeight, stripX, 0);
}

}  // namespace galop
