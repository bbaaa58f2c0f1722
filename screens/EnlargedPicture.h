#pragma once

#include <QImage>

namespace galop {

// `source` as opaque 32-bit pixels with every pixel made a `factor` x
// `factor` block of its colour (nearest neighbour), so that copies onto a
// surface of that pixel density are plain row copies. Made on first use and
// kept while the same few pictures are copied; a plain opaque picture at
// factor 1 is returned as it is. Valid until the next call.
const QImage& EnlargedPicture(const QImage& source, int factor);

}  // namespace galop
