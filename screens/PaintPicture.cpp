#include "PaintPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace galop {

namespace {

// The pixel range [first, last) whose centres lie in [from, to) units.
struct Span {
  int first;
  int last;
};

Span PixelSpan(double from, double to, double ratio, int limit) {
  const auto edge = [ratio](double units) {
    return static_cast<int>(std::ceil(units * ratio / kUnitsPerPixel - 0.5));
  };
  return {std::clamp(edge(from), 0, limit), std::clamp(edge(to), 0, limit)};
}

// For each surface pixel of a span, the source pixel under its centre, or -1
// where that point lies outside the source picture.
std::vector<int> SourcePixels(Span span, double ratio, double destination, int source,
                              int sourceSize) {
  std::vector<int> pixels;
  pixels.reserve(static_cast<std::size_t>(std::max(0, span.last - span.first)));
  for (int p = span.first; p < span.last; ++p) {
    const double centre = (p + 0.5) * kUnitsPerPixel / ratio;
    const double inSource = source + (centre - destination);
    const int s = static_cast<int>(std::floor(inSource / kUnitsPerPixel));
    pixels.push_back(inSource >= 0 && s < sourceSize ? s : -1);
  }
  return pixels;
}

// The pictures are stored in palette formats; copies read 32-bit pixels. The
// converted copies are kept, since the same few pictures are copied every tick.
const QImage& AsRgb32(const QImage& source) {
  if (source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32)
    return source;
  static std::unordered_map<qint64, QImage> converted;
  auto it = converted.find(source.cacheKey());
  if (it == converted.end())
    it = converted.emplace(source.cacheKey(), source.convertToFormat(QImage::Format_RGB32)).first;
  return it->second;
}

}  // namespace

QRect PaintPicture(QImage& surface, const QImage& source, float x, float y, int width, int height,
                   int sourceX, int sourceY) {
  if (surface.isNull() || source.isNull()) return {};
  if (surface.format() != QImage::Format_RGB32) surface.convertTo(QImage::Format_RGB32);
  const QImage& from = AsRgb32(source);
  const double ratio = surface.devicePixelRatio();
  const double left = x;
  const double top = y;

  const Span columns = PixelSpan(left, left + width, ratio, surface.width());
  const Span rows = PixelSpan(top, top + height, ratio, surface.height());
  if (columns.first >= columns.last || rows.first >= rows.last) return {};
  const std::vector<int> sourceColumns = SourcePixels(columns, ratio, left, sourceX, from.width());
  const std::vector<int> sourceRows = SourcePixels(rows, ratio, top, sourceY, from.height());

  // The source columns only grow along a row, so the ones inside the source
  // form one run; outside it the destination is left alone.
  const auto valid = [](int s) { return s >= 0; };
  const auto firstValid = std::find_if(sourceColumns.begin(), sourceColumns.end(), valid);
  const auto lastValid = std::find_if_not(firstValid, sourceColumns.end(), valid);
  const int runFirst = columns.first + static_cast<int>(firstValid - sourceColumns.begin());
  const int runLast = columns.first + static_cast<int>(lastValid - sourceColumns.begin());
  const auto runBytes = static_cast<std::size_t>(runLast - runFirst) * sizeof(QRgb);
  // Whole-pixel copies at density 1 read consecutive source pixels, which
  // Format_RGB32 already stores opaque: a row is then one block copy.
  const bool consecutive = from.format() == QImage::Format_RGB32 &&
                           std::adjacent_find(firstValid, lastValid,
                                              [](int a, int b) { return b != a + 1; }) == lastValid;

  int lastSourceRow = -1;
  for (int py = rows.first; py < rows.last && runFirst < runLast; ++py) {
    const int sy = sourceRows[static_cast<std::size_t>(py - rows.first)];
    if (sy < 0) continue;
    auto* out = reinterpret_cast<QRgb*>(surface.scanLine(py));
    if (sy == lastSourceRow) {
      // At a higher density a source row covers several surface rows.
      std::memcpy(out + runFirst,
                  reinterpret_cast<const QRgb*>(surface.constScanLine(py - 1)) + runFirst,
                  runBytes);
      continue;
    }
    lastSourceRow = sy;
    const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
    if (consecutive) {
      std::memcpy(out + runFirst, in + *firstValid, runBytes);
      continue;
    }
    for (int px = runFirst; px < runLast; ++px)
      out[px] = 0xff000000u | in[sourceColumns[static_cast<std::size_t>(px - columns.first)]];
  }

  // Widen to whole logical pixels so the repaint covers every touched pixel.
  const auto down = [ratio](int p) { return static_cast<int>(std::floor(p / ratio)); };
  const auto up = [ratio](int p) { return static_cast<int>(std::ceil(p / ratio)); };
  return QRect(QPoint(down(columns.first), down(rows.first)),
               QPoint(up(columns.last) - 1, up(rows.last) - 1));
}

}  // namespace galop
