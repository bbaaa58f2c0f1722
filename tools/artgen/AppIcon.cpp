// SPDX-License-Identifier: MIT
#include "AppIcon.h"

#include <vector>

#include "IcoFile.h"
#include "IconArt.h"

namespace galop::artgen {
namespace {

// The 256-colour palette: the icon's own colours, then a 6 x 6 x 6 colour
// cube and a grey ramp for the smooth edges.
QList<QRgb> Palette256() {
  QList<QRgb> palette = IconColours();
  for (int r = 0; r < 6; ++r) {
    for (int g = 0; g < 6; ++g) {
      for (int b = 0; b < 6; ++b) palette.append(qRgb(51 * r, 51 * g, 51 * b));
    }
  }
  for (int k = 1; palette.size() < 256; ++k) palette.append(qRgb(10 * k, 10 * k, 10 * k));
  return palette;
}

}  // namespace

QByteArray DrawIconFile() {
  struct Entry {
    int size;
    int bits;
  };
  constexpr Entry kEntries[] = {{32, 4},   {16, 4},  {48, 8},  {32, 8},  {24, 8},
                                {16, 8},   {48, 24}, {32, 24}, {24, 24}, {16, 24},
                                {256, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32}};
  std::vector<IcoImage> images;
  for (const Entry& entry : kEntries) {
    if (entry.bits == 4) {
      images.push_back({DrawIconArt(entry.size, false), 4, IconColours()});
    } else if (entry.bits == 8) {
      images.push_back({DrawIconArt(entry.size, true), 8, Palette256()});
    } else {
      images.push_back({DrawIconArt(entry.size, true), entry.bits, {}});
    }
  }
  return EncodeIco(images);
}

QImage DrawIconPng(int size) {
  return DrawIconArt(size, true);
}

}  // namespace galop::artgen
