// SPDX-License-Identifier: MIT
#include "Banners.h"

#include <QList>
#include <array>

#include "Lettering.h"

namespace galop::artgen {
namespace {

constexpr int kCellWidth = 200;
constexpr int kHeight = 50;
constexpr int kLevels = 14;  // green, 12 shades, yellow
constexpr QRgb kInk = qRgb(255, 255, 0);
constexpr QRgb kGround = qRgb(32, 192, 64);
constexpr double kWeight = 1.4;

struct Banner {
  const char* words;
  QRect box;  // inclusive pixel bounds of the text within the cell
};
constexpr std::array<Banner, 2> kBanners = {{
    {"YOU WIN !!", QRect(QPoint(21, 15), QPoint(154, 36))},
    {"YOU LOSE", QRect(QPoint(21, 13), QPoint(147, 34))},
}};

}  // namespace

QImage DrawBanners() {
  QImage strip(2 * kCellWidth, kHeight, QImage::Format_Indexed8);
  QList<QRgb> palette = Shades(kGround, kInk, kLevels);
  palette.resize(256, qRgb(0, 0, 0));
  strip.setColorTable(palette);
  strip.fill(0);
  for (int cell = 0; cell < 2; ++cell) {
    const Banner& banner = kBanners[cell];
    const QPainterPath words =
        FitInto(LetteringPath(QString::fromLatin1(banner.words), kWeight), QRectF(banner.box));
    PaintShaded(strip, Coverage(words, kCellWidth, kHeight), kLevels, cell * kCellWidth, 0);
  }
  return strip;
}

}  // namespace galop::artgen
