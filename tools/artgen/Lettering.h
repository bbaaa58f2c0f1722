// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace galop::artgen {

// Outline of the text in the serif Japanese face the art is lettered in,
// made heavier by `weight` (the width, in em/24, of a pen run round it).
QPainterPath LetteringPath(const QString& text, double weight);

// The path moved and scaled so that its smooth edges stay inside the pixels
// of `box` (whole pixels, inclusive).
QPainterPath FitInto(const QPainterPath& path, const QRectF& box);

// The path's coverage of each pixel of a width x height image, 0 to 255.
QImage Coverage(const QPainterPath& path, int width, int height);

// `levels` colours from `ground` (first) to `ink` (last), evenly mixed.
QList<QRgb> Shades(QRgb ground, QRgb ink, int levels);

// Paints the coverage into an indexed image whose first `levels` palette
// entries are Shades(...) from ground to ink, at (left, top).
void PaintShaded(QImage& target, const QImage& coverage, int levels, int left, int top);

}  // namespace galop::artgen
