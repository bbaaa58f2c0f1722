#include "EnlargedPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace galop {

namespace {

// More than the pictures one screen copies from at one density; a test or a
// screen change that brings others only ever keeps this many.
constexpr std::size_t kKept = 8;

struct Kept {
  qint64 source = 0;  // the source's cache key, which changes with its pixels
  int factor = 1;
  std::uint64_t lastUse = 0;
  QImage picture;
};

QImage Enlarge(const QImage& source, int factor) {
  // Palette and other formats first become plain 32-bit pixels; the alpha
  // of a picture that has one is ignored, the copies are opaque.
  const QImage from =
      source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
          ? source
          : source.convertToFormat(QImage::Format_RGB32);
  QImage enlarged(from.width() * factor, from.height() * factor, QImage::Format_RGB32);
  const auto rowBytes = static_cast<std::size_t>(enlarged.width()) * sizeof(QRgb);
  for (int y = 0; y < from.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(enlarged.scanLine(y * factor));
    for (int x = 0; x < from.width(); ++x)
      std::fill_n(out + x * factor, factor, 0xff000000u | in[x]);
    for (int copy = 1; copy < factor; ++copy)
      std::memcpy(enlarged.scanLine(y * factor + copy), out, rowBytes);
  }
  return enlarged;
}

}  // namespace

const QImage& EnlargedPicture(const QImage& source, int factor) {
  if (factor == 1 && source.format() == QImage::Format_RGB32) return source;
  static std::vector<Kept> kept;
  static std::uint64_t uses = 0;
  ++uses;
  const qint64 key = source.cacheKey();
  for (Kept& entry : kept)
    if (entry.source == key && entry.factor == factor) {
      entry.lastUse = uses;
      return entry.picture;
    }
  if (kept.size() < kKept) {
    kept.push_back({key, factor, uses, Enlarge(source, factor)});
    return kept.back().picture;
  }
  Kept* oldest = &kept.front();
  for (Kept& entry : kept)
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  *oldest = {key, factor, uses, Enlarge(source, factor)};
  return oldest->picture;
}

}  // namespace galop
