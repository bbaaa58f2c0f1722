// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace galop::artgen {

// The 400 x 50 banner strip: YOU WIN !! in the left cell, YOU LOSE in the
// right one, yellow capitals on green, 256-entry palette.
QImage DrawBanners();

}  // namespace galop::artgen
