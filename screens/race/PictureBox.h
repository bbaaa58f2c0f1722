// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "EnlargedPicture.h"

namespace galop {

// A drawing surface of the race screen. Everything drawn on it goes into a
// backing image kept at the screen's pixel density, and the widget only shows
// that image: a covered and uncovered window shows the same picture, and a
// repaint never loses a drawing.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  PictureBox(QSize size, const QColor& background, QWidget* parent);

  // Cls: clears the surface to its background colour.
  void Cls();

  // Opaque same-size copy of a source rectangle, in drawing units; repaints
  // only the pixels it changed.
  void PaintPicture(const QImage& source, float x, float y, int width, int height, int sourceX,
                    int sourceY);

  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage BlankImage(qreal ratio) const;
  void FollowPixelRatio();

  QColor background_;
  QImage image_;
  EnlargedPictures enlarged_;  // the sources copied onto image_, at its density
};

}  // namespace galop
