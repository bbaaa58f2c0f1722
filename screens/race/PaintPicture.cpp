// SPDX-License-Identifier: MIT
#include "PaintPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

// The point of the source, in units, under the centre of surface pixel `p`.
double SourceUnits(int p, double ratio, double destination, int source) {
  const double centre = (p + 0.5) * kUnitsPerPixel / ratio;
  return source + (centre - destination);
}

// For each surface pixel of a span, the source pixel under its centre, or -1
// where that point lies outside the source picture.
std::vector<int> SourcePixels(Span span, double ratio, double destination, int source,
                              int sourceSize) {
  std::vector<int> pixels;
  pixels.reserve(static_cast<std::size_t>(std::max(0, span.last - span.first)));
  for (int p = span.first; p < span.last; ++p) {
    const double inSource = SourceUnits(p, ratio, destination, source);
    const int s = static_cast<int>(std::floor(inSource / kUnitsPerPixel));
    pixels.push_back(inSource >= 0 && s < sourceSize ? s : -1);
  }
  return pixels;
}

// A span of surface pixels read from a picture enlarged `factor` times:
// neighbouring surface pixels read neighbouring enlarged pixels, so the
// pixels inside the picture form one run [first, last) that starts at
// enlarged pixel `from`.
struct Run {
  int first;
  int last;
  int from;
};

Run RunOf(Span span, int factor, double destination, int source, int enlargedSize) {
  // The source point times the factor is exact for the small factors of
  // screens, so the floor is the one the pixel rule takes.
  const double units = SourceUnits(span.first, factor, destination, source) * factor;
  const int start = static_cast<int>(std::floor(units / kUnitsPerPixel));
  const int first = span.first + std::max(0, -start);
  const int last = std::min(span.last, span.first + enlargedSize - start);
  return {first, std::max(first, last), start + (first - span.first)};
}

// Where a copy changed the surface, in its device pixels: one rectangle per
// band of neighbouring rows whose changed columns are alike, so a repaint
// covers every changed pixel and little else. A band takes a row whose
// changed columns widen it by little; the track's rail, which changes along
// the whole strip, and the goal post, which only changes where it moves, make
// two bands, not one rectangle over the whole strip.
class ChangedArea {
 public:
  void Add(int row, Span columns) {
    if (columns.first >= columns.last) return;
    if (!bands_.empty()) {
      QRect& band = bands_.back();
      const int first = std::min(band.left(), columns.first);
      const int last = std::max(band.right() + 1, columns.last);
      const int narrower = std::min(band.width(), columns.last - columns.first);
      if (band.bottom() + 1 == row && last - first <= 2 * narrower + kSlack) {
        band.setCoords(first, band.top(), last - 1, row);
        return;
      }
    }
    bands_.emplace_back(QPoint(columns.first, row), QPoint(columns.last - 1, row));
  }

  // In logical pixels, widened to whole ones.
  QRegion Logical(double ratio) const {
    const auto down = [ratio](int p) { return static_cast<int>(std::floor(p / ratio)); };
    const auto up = [ratio](int p) { return static_cast<int>(std::ceil(p / ratio)); };
    QRegion region;
    for (const QRect& band : bands_)
      region += QRect(QPoint(down(band.left()), down(band.top())),
                      QPoint(up(band.right() + 1) - 1, up(band.bottom() + 1) - 1));
    return region;
  }

 private:
  static constexpr int kSlack = 16;  // device pixels
  std::vector<QRect> bands_;
};

// Copies the pixels of `in` that differ from `out`, `count` of them; the
// columns changed, from the first that differed to the last.
Span CopyChanged(QRgb* out, const QRgb* in, int count) {
  if (count <= 0 || std::memcmp(out, in, static_cast<std::size_t>(count) * sizeof(QRgb)) == 0)
    return {0, 0};
  int first = 0;
  while (out[first] == in[first]) ++first;
  int last = count;
  while (out[last - 1] == in[last - 1]) --last;
  std::memcpy(out + first, in + first, static_cast<std::size_t>(last - first) * sizeof(QRgb));
  return {first, last};
}

void CopyRow(QImage& surface, int row, int first, const QRgb* in, int count, ChangedArea& changed) {
  const Span span = CopyChanged(reinterpret_cast<QRgb*>(surface.scanLine(row)) + first, in, count);
  changed.Add(row, {first + span.first, first + span.last});
}

// Whole-number densities: the picture enlarged to the surface's density, so
// every row is one run of the enlarged picture's row.
void CopyEnlarged(QImage& surface, const QImage& from, int factor, Span columns, Span rows,
                  double left, double top, int sourceX, int sourceY, ChangedArea& changed) {
  const Run across = RunOf(columns, factor, left, sourceX, from.width());
  const Run down = RunOf(rows, factor, top, sourceY, from.height());
  if (across.first >= across.last) return;
  for (int py = down.first; py < down.last; ++py) {
    const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(down.from + py - down.first));
    CopyRow(surface, py, across.first, in + across.from, across.last - across.first, changed);
  }
}

// Other densities: each surface pixel looks up its own source pixel.
void CopyLookedUp(QImage& surface, const QImage& from, double ratio, Span columns, Span rows,
                  double left, double top, int sourceX, int sourceY, ChangedArea& changed) {
  const std::vector<int> sourceColumns = SourcePixels(columns, ratio, left, sourceX, from.width());
  const std::vector<int> sourceRows = SourcePixels(rows, ratio, top, sourceY, from.height());

  // The source columns only grow along a row, so the ones inside the source
  // form one run; outside it the destination is left alone.
  const auto valid = [](int s) { return s >= 0; };
  const auto firstValid = std::find_if(sourceColumns.begin(), sourceColumns.end(), valid);
  const auto lastValid = std::find_if_not(firstValid, sourceColumns.end(), valid);
  const int runFirst = columns.first + static_cast<int>(firstValid - sourceColumns.begin());
  const int runLast = columns.first + static_cast<int>(lastValid - sourceColumns.begin());
  if (runFirst >= runLast) return;

  // A source row that covers several surface rows is looked up once.
  std::vector<QRgb> line(static_cast<std::size_t>(runLast - runFirst));
  int lastSourceRow = -1;
  for (int py = rows.first; py < rows.last; ++py) {
    const int sy = sourceRows[static_cast<std::size_t>(py - rows.first)];
    if (sy < 0) continue;
    if (sy != lastSourceRow) {
      lastSourceRow = sy;
      const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
      for (int px = runFirst; px < runLast; ++px)
        line[static_cast<std::size_t>(px - runFirst)] =
            in[sourceColumns[static_cast<std::size_t>(px - columns.first)]];
    }
    CopyRow(surface, py, runFirst, line.data(), runLast - runFirst, changed);
  }
}

}  // namespace

QRegion PaintPicture(QImage& surface, const QImage& source, float x, float y, int width, int height,
                     int sourceX, int sourceY, EnlargedPictures& enlarged) {
  if (surface.isNull() || source.isNull()) return {};
  if (surface.format() != QImage::Format_RGB32) surface.convertTo(QImage::Format_RGB32);
  const double ratio = surface.devicePixelRatio();
  const double left = x;
  const double top = y;

  const Span columns = PixelSpan(left, left + width, ratio, surface.width());
  const Span rows = PixelSpan(top, top + height, ratio, surface.height());
  if (columns.first >= columns.last || rows.first >= rows.last) return {};
  ChangedArea changed;
  const int factor = static_cast<int>(std::lround(ratio));
  if (factor >= 1 && factor <= 4 && ratio == factor)
    CopyEnlarged(surface, enlarged.Get(source, factor), factor, columns, rows, left, top, sourceX,
                 sourceY, changed);
  else
    CopyLookedUp(surface, enlarged.Get(source, 1), ratio, columns, rows, left, top, sourceX,
                 sourceY, changed);
  return changed.Logical(ratio);
}

}  // namespace galop
