// SPDX-License-Identifier: MIT
#include "EnlargedPicture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace galop {

namespace {

// More than the pictures one screen copies from at one density; a test or a
// screen change that brings others only ever keeps this many.
constexpr std::size_t kKept = 8;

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

const QImage& EnlargedPictures::Get(const QImage& source, int factor) {
  if (factor == 1 && source.format() == QImage::Format_RGB32) return source;
  ++uses_;
  const qint64 key = source.cacheKey();
  for (Kept& entry : kept_)
    if (entry.source == key && entry.factor == factor) {
      entry.lastUse = uses_;
      return entry.picture;
    }
  if (kept_.size() < kKept) {
    kept_.push_back({key, factor, uses_, Enlarge(source, factor)});
    return kept_.back().picture;
  }
  // Full: the one copied from longest ago makes room.
  Kept* oldest = &kept_.front();
  for (Kept& entry : kept_)
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  *oldest = {key, factor, uses_, Enlarge(source, factor)};
  return oldest->picture;
}

}  // namespace galop
