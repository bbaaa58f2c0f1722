// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include "GameState.h"
#include "PictureBox.h"

namespace galop {

// Where a tick's copies land on the race surface, in drawing units.
inline constexpr int kSpriteCell = 1000;    // a sprite cell, square
inline constexpr int kHorseRowPitch = 800;  // horse i runs at y = 800 i
inline constexpr int kStripWidth = 25000;   // a track strip copy, wider than the surface
inline constexpr int kStripHeight = 1000;

constexpr int HorseRowY(int horse) {
  return kHorseRowPitch * horse;
}

// Paints the black square of the sprite sheet over every horse where it
// stands. Runs before the horses move.
void EraseHorses(PictureBox& raceSurface, const QImage& spriteSheet, const GameState& state);

// Draws every horse at its new place in the running frame RunFrame, then the
// track strip below the field and along the top, scrolled by RaceTick.
void DrawRaceTick(PictureBox& raceSurface, const QImage& spriteSheet, const QImage& trackStrip,
                  const GameState& state);

}  // namespace galop
