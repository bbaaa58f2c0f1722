#pragma once

#include <QImage>
#include <QRect>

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
// `enlarged` keeps the surface's enlarged copies of its sources between
// calls. Returns the touched area in the surface's logical pixels (empty if
// none).
QRect PaintPicture(QImage& surface, const QImage& source, float x, float y, int width, int height,
                   int sourceX, int sourceY, EnlargedPictures& enlarged);

}  // namespace galop
