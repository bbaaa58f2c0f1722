// SPDX-License-Identifier: MIT
#include "PlaceLabels.h"

#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <vector>

#include "Lettering.h"

namespace galop::artgen {
namespace {

constexpr int kCells = 8;
constexpr int kCellWidth = 100;
constexpr int kHeight = 50;
constexpr int kLevels = 16;  // black, 14 shades, yellow
constexpr QRgb kInk = qRgb(255, 242, 0);
constexpr QRgb kGround = qRgb(0, 0, 0);
// Within a cell the text keeps to rows 12..35 and columns 28..77. At the end
// of a race the horse's own cell covers the first 26 2/3 columns of its
// label, so the digit starts right of that.
constexpr double kTextLeft = 28.05;
constexpr double kTextTop = 12.05;
constexpr double kTextHeight = 23.9;
constexpr double kTextWidth = 49.9;
constexpr double kWeight = 0.7;

QString JapanesePlaceText(int place) {
  // A full-width digit, then the counter for finishing places.
  return QString(QChar(0xFF10 + place)) + QChar(0x7740);
}

QString EnglishPlaceText(int place) {
  static const char* const kSuffix[] = {"st", "nd", "rd"};
  return QString::number(place) + QLatin1String(place <= 3 ? kSuffix[place - 1] : "th");
}

// One cell for each place, lettered by `text`.
QImage DrawStrip(QString (*text)(int place)) {
  std::vector<QPainterPath> texts;
  QRectF all;
  double widest = 0;
  for (int cell = 0; cell < kCells; ++cell) {
    texts.push_back(LetteringPath(text(cell + 1), kWeight));
    all = all.united(texts.back().boundingRect());
    widest = std::max(widest, texts.back().boundingRect().width());
  }
  // One size and one baseline for every place, so the labels line up.
  const double scale = std::min(kTextHeight / all.height(), kTextWidth / widest);

  QImage strip(kCells * kCellWidth, kHeight, QImage::Format_Indexed8);
  strip.setColorTable(Shades(kGround, kInk, kLevels));
  strip.fill(0);
  for (int cell = 0; cell < kCells; ++cell) {
    QTransform place;
    place.translate(kTextLeft, kTextTop);
    place.scale(scale, scale);
    place.translate(-texts[cell].boundingRect().left(), -all.top());
    const QImage coverage = Coverage(place.map(texts[cell]), kCellWidth, kHeight);
    PaintShaded(strip, coverage, kLevels, cell * kCellWidth, 0);
  }
  return strip;
}

}  // namespace

QImage DrawPlaceLabels() {
  return DrawStrip(JapanesePlaceText);
}

QImage DrawEnglishPlaceLabels() {
  return DrawStrip(EnglishPlaceText);
}

}  // namespace galop::artgen
