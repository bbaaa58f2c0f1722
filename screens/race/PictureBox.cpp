// SPDX-License-Identifier: MIT
#include "PictureBox.h"

#include <QPaintEvent>
#include <QPainter>

#include "PaintPicture.h"

namespace galop {

PictureBox::PictureBox(QSize size, const QColor& background, QWidget* parent)
    : QWidget(parent), background_(background) {
  setFixedSize(size);
  // The backing image covers every pixel: nothing needs filling underneath.
  setAttribute(Qt::WA_OpaquePaintEvent);
  image_ = BlankImage(devicePixelRatioF());
}

QImage PictureBox::BlankImage(qreal ratio) const {
  QImage image(size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(background_);
  return image;
}

void PictureBox::Cls() {
  // Cleared in place: a new surface beside the old one would double the
  // memory for a moment at every race start.
  if (qFuzzyCompare(image_.devicePixelRatio(), devicePixelRatioF()))
    image_.fill(background_);
  else
    image_ = BlankImage(devicePixelRatioF());
  update();
}

void PictureBox::PaintPicture(const QImage& source, float x, float y, int width, int height,
                              int sourceX, int sourceY) {
  const QRegion changed =
      galop::PaintPicture(image_, source, x, y, width, height, sourceX, sourceY, enlarged_);
  if (!changed.isEmpty()) update(changed);
}

// The window moved to a screen of another density: keep the picture, enlarged
// or reduced by whole pixels, until the next Cls redraws it at full detail.
void PictureBox::FollowPixelRatio() {
  const qreal ratio = devicePixelRatioF();
  if (qFuzzyCompare(image_.devicePixelRatio(), ratio)) return;
  QImage image = image_.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  image.setDevicePixelRatio(ratio);
  image_ = image;
}

void PictureBox::paintEvent(QPaintEvent* event) {
  FollowPixelRatio();
  QPainter painter(this);
  const qreal ratio = image_.devicePixelRatio();
  // Only the parts a tick changed: the region's bounding rectangle would
  // take in most of the surface between the two track strips.
  for (const QRect& area : event->region()) {
    const QRectF source(area.x() * ratio, area.y() * ratio, area.width() * ratio,
                        area.height() * ratio);
    painter.drawImage(QRectF(area), image_, source);
  }
}

}  // namespace galop
