// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace galop::artgen {

// The 640 x 480 horse sprite sheet: 8 colourings across, 3 running frames
// down, on black; 8-bit palette of which only the 8 pure colours are used.
QImage DrawSpriteSheet();

}  // namespace galop::artgen
