// SPDX-License-Identifier: MIT
#include "Lettering.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace galop::artgen {
namespace {

// Debian's fonts-ipafont-mincho. The text is drawn into the committed
// pictures, so the game itself never needs this font.
constexpr char kFontFile[] = "/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf";
constexpr int kEm = 240;  // outlines are taken large, then scaled down

QFont LetteringFont() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFontFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
      std::fprintf(stderr, "galop-artgen: cannot load the font %s\n", kFontFile);
      std::exit(1);
    }
    return families.first();
  }();
  QFont font(family);
  font.setPixelSize(kEm);
  font.setStyleStrategy(QFont::NoFontMerging);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(true);
  return font;
}

}  // namespace

QPainterPath LetteringPath(const QString& text, double weight) {
  QPainterPath outline;
  outline.addText(0, 0, LetteringFont(), text);
  outline.setFillRule(Qt::WindingFill);
  if (weight <= 0) return outline;
  QPainterPathStroker pen;
  pen.setWidth(weight * kEm / 24.0);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen.createStroke(outline).united(outline).simplified();
}

QPainterPath FitInto(const QPainterPath& path, const QRectF& box) {
  // Anti-aliasing spreads an edge over the pixel it crosses; keeping the
  // outline a little inside the box keeps every touched pixel inside it.
  const QRectF inside(box.left() + 0.05, box.top() + 0.05, box.width() - 0.1, box.height() - 0.1);
  const QRectF bounds = path.boundingRect();
  QTransform fit;
  fit.translate(inside.left(), inside.top());
  fit.scale(inside.width() / bounds.width(), inside.height() / bounds.height());
  fit.translate(-bounds.left(), -bounds.top());
  return fit.map(path);
}

QImage Coverage(const QPainterPath& path, int width, int height) {
  QImage ink(width, height, QImage::Format_ARGB32_Premultiplied);
  ink.fill(Qt::transparent);
  QPainter painter(&ink);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, Qt::white);
  painter.end();
  QImage coverage(width, height, QImage::Format_Grayscale8);
  for (int y = 0; y < height; ++y) {
    uchar* row = coverage.scanLine(y);
    for (int x = 0; x < width; ++x) row[x] = static_cast<uchar>(qAlpha(ink.pixel(x, y)));
  }
  return coverage;
}

QList<QRgb> Shades(QRgb ground, QRgb ink, int levels) {
  QList<QRgb> shades;
  for (int k = 0; k < levels; ++k) {
    const auto mix = [&](int from, int to) {
      return static_cast<int>(std::lround(from + (to - from) * k / double(levels - 1)));
    };
    shades.append(qRgb(mix(qRed(ground), qRed(ink)), mix(qGreen(ground), qGreen(ink)),
                       mix(qBlue(ground), qBlue(ink))));
  }
  return shades;
}

void PaintShaded(QImage& target, const QImage& coverage, int levels, int left, int top) {
  for (int y = 0; y < coverage.height(); ++y) {
    for (int x = 0; x < coverage.width(); ++x) {
      const int level =
          static_cast<int>(std::lround(coverage.constScanLine(y)[x] * (levels - 1) / 255.0));
      if (level > 0) target.setPixel(left + x, top + y, static_cast<uint>(level));
    }
  }
}

}  // namespace galop::artgen
