// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace galop::artgen {

// The application icon's picture at size x size pixels on a transparent
// ground: a brown horse walking left, red leg wraps, a rider in a blue shirt
// and black hat. Smooth edges when `smooth`, otherwise only the flat colours
// of IconColours(), for the palette images.
QImage DrawIconArt(int size, bool smooth);

// The flat colours the icon is painted with (16 at most).
QList<QRgb> IconColours();

}  // namespace galop::artgen
