// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <vector>

namespace galop::artgen {

// One image of an icon file: the picture (ARGB), the colour depth it is
// stored in (4, 8, 24 or 32 bits) and, for 4 and 8 bits, its palette.
struct IcoImage {
  QImage picture;
  int bits;
  QList<QRgb> palette;
};

// A Windows icon file holding the images in the given order. Images up to 24
// bits mark transparency with a one-bit mask; 32-bit images use their alpha.
// A 256 x 256 image is stored as PNG, as icon files do for that size.
QByteArray EncodeIco(const std::vector<IcoImage>& images);

}  // namespace galop::artgen
