// SPDX-License-Identifier: MIT
#pragma once

#include <QBackingStore>
#include <QImage>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace galop::test {

// What the window system was last given of `widget`, at device resolution:
// its part of the window's backing store (a raster platform's, such as the
// offscreen one the tests run on). Unlike grab(), which paints the widget
// afresh, this shows what the repaints of what changed have left there.
// Null when the window has no raster backing store.
inline QImage ShownPixels(QWidget& widget) {
  QBackingStore* store = widget.window()->backingStore();
  const auto* shown =
      store != nullptr ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
  if (shown == nullptr) return {};
  const qreal ratio = shown->devicePixelRatio();
  const QPoint at = widget.mapTo(widget.window(), QPoint(0, 0));
  const QRect area(at * ratio, widget.size() * ratio);
  return shown->copy(area.intersected(shown->rect())).convertToFormat(QImage::Format_RGB32);
}

// Empty when `shown` holds `drawn` where both lie; otherwise where they
// first differ.
inline QString FirstDifference(const QImage& shown, const QImage& drawn) {
  if (shown.isNull()) return QStringLiteral("nothing shown");
  const QImage expected = drawn.convertToFormat(QImage::Format_RGB32);
  const int width = std::min(shown.width(), expected.width());
  const int height = std::min(shown.height(), expected.height());
  for (int y = 0; y < height; ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    if (std::memcmp(a, b, static_cast<std::size_t>(width) * sizeof(QRgb)) == 0) continue;
    int x = 0;
    while (a[x] == b[x]) ++x;
    return QStringLiteral("at %1,%2: shown %3, drawn %4")
        .arg(x)
        .arg(y)
        .arg(a[x] & 0xffffff, 6, 16, QLatin1Char('0'))
        .arg(b[x] & 0xffffff, 6, 16, QLatin1Char('0'));
  }
  return {};
}

}  // namespace galop::test
