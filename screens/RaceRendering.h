#pragma once

#include <QImage>

#include "GameState.h"
#include "PictureBox.h"

namespace galop {

// Paints the black square of the sprite sheet over every horse where it
// stands. Runs before the horses move.
void EraseHorses(PictureBox& picture1, const QImage& spriteSheet, const GameState& state);

// Draws every horse at its new place in the running frame RunFrame, then the
// track strip below the field and along the top, scrolled by RaceTick.
void DrawRaceTick(PictureBox& picture1, const QImage& spriteSheet, const QImage& trackStrip,
                  const GameState& state);

}  // namespace galop
