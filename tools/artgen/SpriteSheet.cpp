// SPDX-License-Identifier: MIT
#include "SpriteSheet.h"

#include <QColor>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "HorseFrames.h"

namespace galop::artgen {
namespace {

// Palette indices of the eight pure colours.
enum Pure : uint { kBlack, kRed, kGreen, kYellow, kBlue, kMagenta, kCyan, kWhite };

struct Colouring {
  uint horse;
  uint silks;
};

// Column c of the sheet; the race draws horse i from column i, so column 0
// is never seen.
constexpr std::array<Colouring, 8> kColumns = {{{kRed, kWhite},
                                                {kWhite, kBlue},
                                                {kYellow, kRed},
                                                {kCyan, kMagenta},
                                                {kGreen, kGreen},
                                                {kMagenta, kCyan},
                                                {kRed, kYellow},
                                                {kBlue, kWhite}}};

constexpr int kColumnPitch = 80;
constexpr int kFigureLeft = 1;  // one black column before the cell's first
// Top pixel row of each frame's figure: frames 0 and 2 stand 37 rows tall,
// the stretched frame 1 only 33 and sits lower in its cell.
constexpr std::array<int, 3> kFrameTop = {40, 142, 240};

QList<QRgb> SheetPalette() {
  QList<QRgb> palette(256, qRgb(0, 0, 0));
  for (uint i = 0; i < 8; ++i) {
    palette[i] = qRgb(i & 1 ? 255 : 0, i & 2 ? 255 : 0, i & 4 ? 255 : 0);
  }
  return palette;
}

uint PaletteIndex(char mark, const Colouring& colouring) {
  switch (mark) {
    case '.':
      return kBlack;
    case 'H':
      return colouring.horse;
    case 'S':
      return colouring.silks;
    case 'F':
    case 'Y':
      return kYellow;
    case 'M':
      return kMagenta;
    case 'B':
      return kBlue;
  }
  std::fprintf(stderr, "galop-artgen: unknown mark '%c' in a horse frame\n", mark);
  std::abort();
}

void DrawFigure(QImage& sheet, int column, int frame) {
  const HorseFrame& rows = RunningFrame(frame);
  const int left = kColumnPitch * column + kFigureLeft;
  const int top = kFrameTop[frame];
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    const std::string_view row = rows[y];
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      sheet.setPixel(left + x, top + y, PaletteIndex(row[x], kColumns[column]));
    }
  }
}

}  // namespace

QImage DrawSpriteSheet() {
  QImage sheet(640, 480, QImage::Format_Indexed8);
  sheet.setColorTable(SheetPalette());
  sheet.fill(kBlack);
  for (int column = 0; column < 8; ++column) {
    for (int frame = 0; frame < 3; ++frame) DrawFigure(sheet, column, frame);
  }
  return sheet;
}

}  // namespace galop::artgen
