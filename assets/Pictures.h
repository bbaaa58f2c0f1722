// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>

namespace galop {

// The pictures every race drawing copies from, embedded in the program.
// Each is loaded on first use, then kept for the whole run.
const QImage& SpriteSheet();         // 640 x 480: 8 colour columns x 3 running frames
const QImage& TrackStrip();          // 5000 x 50: rail, grass, goal post
const QImage& PlaceLabels();         // 800 x 50: cells "1着" .. "8着"
const QImage& EnglishPlaceLabels();  // 800 x 50: cells "1st" .. "8th", same layout
const QImage& Banners();             // 400 x 50: YOU WIN !! | YOU LOSE

// The application icon (all sizes), also the betting panel's window icon.
const QIcon& AppIcon();

}  // namespace galop
