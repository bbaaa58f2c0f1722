// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QRegion>

#include "DrawingUnits.h"
#include "EnlargedPicture.h"

namespace galop {

// Opaque copy of a source rectangle onto a surface at the same size, all in
// drawing units. Only the part of the rectangle that lies inside the source
// picture is copied; the rest of the destination is left untouched.
//
// A surface pixel is painted when its centre lies inside the destination
// rectangle, and it takes the source pixel under that centre (nearest
// neighbour). Two copies at the same position therefore cover exactly the same
// pixels, whatever the fraction, and a surface with a device pixel ratio of 2
// gets the art doubled, never blended, at half-pixel precision.
//
// Only the pixels that differ from what the surface holds are written, so a
// copy of what is already there costs a comparison and no repaint.
//
// `enlarged` keeps the surface's enlarged copies of its sources between
// calls. Returns the area whose pixels changed, in the surface's logical
// pixels, widened to whole ones (empty if none).
QRegion PaintPicture(QImage& surface, const QImage& source, float x, float y, int width, int height,
                     int sourceX, int sourceY, EnlargedPictures& enlarged);

}  // namespace galop
