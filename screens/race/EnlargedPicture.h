// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

namespace galop {

// The pictures a drawing surface copies from, enlarged to its pixel density:
// opaque 32-bit pixels with every pixel made a `factor` x `factor` block of
// its colour (nearest neighbour), so that copies onto the surface are plain
// row copies. Each is made on first use and kept while the same few pictures
// are copied; a picture whose pixels change is made afresh. Owned by the
// surface that copies, and gone with it.
class EnlargedPictures {
 public:
  // `source` enlarged; a plain opaque picture at factor 1 is returned as it
  // is. The reference holds until the next call on this object.
  const QImage& Get(const QImage& source, int factor);

 private:
  struct Kept {
    qint64 source = 0;  // the source's cache key, which changes with its pixels
    int factor = 1;
    std::uint64_t lastUse = 0;
    QImage picture;
  };
  std::vector<Kept> kept_;
  std::uint64_t uses_ = 0;
};

}  // namespace galop
