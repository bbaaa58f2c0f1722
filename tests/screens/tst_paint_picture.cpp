// SPDX-License-Identifier: MIT
#include <QtTest>

#include "PaintPicture.h"

using galop::PaintPicture;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlue = qRgb(0, 0, 255);

QImage Surface(QSize logical, qreal ratio, QRgb fill) {
  QImage image(logical * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(fill);
  return image;
}

QImage Plain(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Every pixel different, so a copy from one column or row off shows.
QImage Pattern(QSize size, QImage::Format format) {
  QImage image(size, format);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      image.setPixel(x, y, qRgb((x * 37) & 0xff, (y * 53) & 0xff, (x * y) & 0xff));
  return image;
}

// The copy rule, one surface pixel at a time: a pixel whose centre lies in
// the destination takes the source pixel under that centre, if there is one.
QImage CopiedPixelByPixel(QImage surface, const QImage& source, double x, double y, int width,
                          int height, int sourceX, int sourceY) {
  const double ratio = surface.devicePixelRatio();
  for (int py = 0; py < surface.height(); ++py)
    for (int px = 0; px < surface.width(); ++px) {
      const double cx = (px + 0.5) * 15 / ratio;
      const double cy = (py + 0.5) * 15 / ratio;
      if (cx < x || cx >= x + width || cy < y || cy >= y + height) continue;
      const double ux = sourceX + cx - x;
      const double uy = sourceY + cy - y;
      if (ux < 0 || uy < 0) continue;
      const int sx = static_cast<int>(std::floor(ux / 15));
      const int sy = static_cast<int>(std::floor(uy / 15));
      if (sx >= source.width() || sy >= source.height()) continue;
      surface.setPixel(px, py, source.pixel(sx, sy) | 0xff000000u);
    }
  return surface;
}

// Empty when every surface pixel that differs between `before` and `after`
// lies in `changed` (logical pixels); otherwise the first that does not.
QString Unreported(const QImage& before, const QImage& after, const QRegion& changed) {
  const double ratio = after.devicePixelRatio();
  for (int py = 0; py < after.height(); ++py)
    for (int px = 0; px < after.width(); ++px)
      if (before.pixel(px, py) != after.pixel(px, py) &&
          !changed.contains(QPoint(static_cast<int>(px / ratio), static_cast<int>(py / ratio))))
        return QStringLiteral("%1,%2").arg(px).arg(py);
  return {};
}

}  // namespace

class PaintPictureTest : public QObject {
  Q_OBJECT

 private slots:
  // A horse erased where it was drawn and drawn again a fraction further on
  // leaves exactly one horse: the erase covers every pixel of the old draw.
  void eraseCoversTheDrawAtAnyFraction_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("step");
    for (qreal ratio : {1.0, 2.0}) {
      const QByteArray at = QByteArray::number(ratio) + "x ";
      QTest::newRow(at + "whole pixels") << ratio << 600.0f << 800.0f << 15.0f;
      QTest::newRow(at + "third of a pixel") << ratio << 607.3f << 1600.0f << 4.9f;
      QTest::newRow(at + "exact half pixel") << ratio << 607.5f << 2400.0f << 7.5f;
      QTest::newRow(at + "just below a half") << ratio << 612.49f << 800.0f << 0.02f;
      QTest::newRow(at + "large odd step") << ratio << 613.9f << 5600.0f << 203.7f;
    }
  }

  void eraseCoversTheDrawAtAnyFraction() {
    QFETCH(qreal, ratio);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, step);
    const QImage sprite = Plain({67, 67}, kWhite);
    const QImage black = Plain({67, 67}, kBlack);

    QImage surface = Surface({200, 450}, ratio, kBlack);
    PaintPicture(surface, sprite, x, y, 1000, 1000, 0, 0, enlarged_);
    PaintPicture(surface, black, x, y, 1000, 1000, 0, 0, enlarged_);
    PaintPicture(surface, sprite, x + step, y, 1000, 1000, 0, 0, enlarged_);

    QImage once = Surface({200, 450}, ratio, kBlack);
    PaintPicture(once, sprite, x + step, y, 1000, 1000, 0, 0, enlarged_);
    QCOMPARE(surface, once);
  }

  // Only the part of the source rectangle inside the source picture is
  // copied; the surface keeps what it had under the rest.
  void nothingIsPaintedFromOutsideTheSource() {
    const QImage source = Plain({4, 2}, kWhite);
    QImage surface = Surface({10, 10}, 1.0, kBlue);
    const QRegion touched = PaintPicture(surface, source, 15.0f, 30.0f, 90, 60, 30, 0, enlarged_);

    QImage expected = Surface({10, 10}, 1.0, kBlue);
    for (int y = 2; y < 4; ++y)
      for (int x = 1; x < 3; ++x) expected.setPixel(x, y, kWhite);
    QCOMPARE(surface, expected);
    QCOMPARE(touched, QRegion(1, 2, 2, 2));
  }

  // At a pixel ratio of 2 every source pixel becomes a 2 x 2 block of its own
  // colour, placed to the half pixel: nearest neighbour, no blending.
  void doubledCrisplyAtHalfPixelPrecision() {
    QImage source(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),
                            qRgb(255, 255, 0), qRgb(255, 0, 255), qRgb(0, 255, 255)};
    for (int i = 0; i < 6; ++i) source.setPixel(i % 3, i / 3, colours[i]);

    QImage surface = Surface({6, 4}, 2.0, kBlack);
    const QRegion touched = PaintPicture(surface, source, 7.5f, 22.5f, 45, 30, 0, 0, enlarged_);

    QImage expected = Surface({6, 4}, 2.0, kBlack);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) expected.setPixel(1 + x, 3 + y, source.pixel(x / 2, y / 2));
    QCOMPARE(surface, expected);
    QCOMPARE(touched, QRegion(0, 1, 4, 3));  // logical pixels, widened to cover halves
  }

  // Whole rows are copied in blocks where they can be; the result is the
  // pixel rule's, at any density, position and clipping.
  void blockCopiesFollowThePixelRule_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("sourceX");
    QTest::addColumn<int>("sourceY");
    for (qreal ratio : {1.0, 1.5, 2.0}) {
      const QByteArray at = QByteArray::number(ratio) + "x ";
      QTest::newRow(at + "whole pixels") << ratio << 45.0f << 30.0f << 15 << 30;
      QTest::newRow(at + "fractions") << ratio << 52.3f << 37.9f << 7 << 11;
      QTest::newRow(at + "half pixel") << ratio << 7.5f << 22.5f << 0 << 0;
      QTest::newRow(at + "off the left and top") << ratio << -100.0f << -70.0f << 30 << 0;
      QTest::newRow(at + "off the right and bottom") << ratio << 400.0f << 250.0f << 0 << 15;
      QTest::newRow(at + "source runs out") << ratio << 15.0f << 15.0f << 200 << 120;
      QTest::newRow(at + "before the source") << ratio << 60.0f << 45.0f << -40 << -25;
    }
  }

  void blockCopiesFollowThePixelRule() {
    QFETCH(qreal, ratio);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, sourceX);
    QFETCH(int, sourceY);
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Indexed8}) {
      QImage source = Pattern({17, 11}, QImage::Format_RGB32);
      if (format == QImage::Format_Indexed8)
        source = source.convertToFormat(format, Qt::ThresholdDither);
      else
        source = source.convertToFormat(format);
      const QImage blank = Surface({31, 23}, ratio, kBlue);
      QImage surface = blank;
      const QRegion changed =
          PaintPicture(surface, source, x, y, 180, 120, sourceX, sourceY, enlarged_);
      QCOMPARE(surface, CopiedPixelByPixel(blank, source, x, y, 180, 120, sourceX, sourceY));
      QCOMPARE(Unreported(blank, surface, changed), QString());

      // The same copy again finds every pixel in place.
      QCOMPARE(PaintPicture(surface, source, x, y, 180, 120, sourceX, sourceY, enlarged_),
               QRegion());
    }
  }

  // A strip scrolled along changes only where its pixels differ from the
  // ones a scroll step away: its plain rows are neither written nor
  // reported, at any density.
  void aScrolledStripReportsOnlyTheRowsThatChange_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
  }

  void aScrolledStripReportsOnlyTheRowsThatChange() {
    QFETCH(qreal, ratio);
    // Rows 0 to 2 a rail of 4-pixel segments, rows 3 to 9 grass, with a post
    // in rows 3 to 6 at column 30.
    QImage strip = Plain({60, 10}, qRgb(34, 177, 76));
    for (int x = 0; x < 60; ++x)
      for (int y = 0; y < 3; ++y) strip.setPixel(x, y, (x / 4) % 2 ? kWhite : kBlue);
    for (int y = 3; y < 7; ++y) strip.setPixel(30, y, kWhite);

    QImage surface = Surface({20, 10}, ratio, kBlack);
    PaintPicture(surface, strip, 0.0f, 0.0f, 300, 150, 0, 0, enlarged_);
    const QImage before = surface;
    const QRegion changed = PaintPicture(surface, strip, 0.0f, 0.0f, 300, 150, 30, 0, enlarged_);
    QCOMPARE(surface, CopiedPixelByPixel(before, strip, 0, 0, 300, 150, 30, 0));
    QCOMPARE(Unreported(before, surface, changed), QString());
    QCOMPARE(changed.boundingRect().top(), 0);
    QVERIFY2(changed.boundingRect().bottom() <= 2, "grass rows reported");

    // The post comes into view: its rows change around it alone.
    const QImage railOnly = surface;
    const QRegion withPost = PaintPicture(surface, strip, 0.0f, 0.0f, 300, 150, 195, 0, enlarged_);
    QCOMPARE(Unreported(railOnly, surface, withPost), QString());
    QVERIFY(!withPost.intersects(QRect(0, 7, 20, 3)));
    QVERIFY(!withPost.intersects(QRect(0, 3, 14, 4)));
  }

  // Copies at a higher density are made from an enlarged picture that is
  // kept between copies: a picture changed since, or one of many others
  // copied in between, is still copied with its own current pixels.
  void keptEnlargementsFollowTheirPictures() {
    QImage source = Plain({2, 2}, kWhite);
    QImage surface = Surface({2, 2}, 2.0, kBlack);
    PaintPicture(surface, source, 0.0f, 0.0f, 30, 30, 0, 0, enlarged_);
    QCOMPARE(surface.pixel(1, 1), kWhite);

    source.setPixel(0, 0, kBlue);
    PaintPicture(surface, source, 0.0f, 0.0f, 30, 30, 0, 0, enlarged_);
    QCOMPARE(surface, CopiedPixelByPixel(Surface({2, 2}, 2.0, kBlack), source, 0, 0, 30, 30, 0, 0));

    for (int i = 0; i < 20; ++i) {
      const QImage other = Plain({2, 2}, qRgb(i, 2 * i, 3 * i));
      PaintPicture(surface, other, 0.0f, 0.0f, 30, 30, 0, 0, enlarged_);
      QCOMPARE(surface.pixel(3, 3), qRgb(i, 2 * i, 3 * i));
      PaintPicture(surface, source, 0.0f, 0.0f, 30, 30, 0, 0, enlarged_);
      QCOMPARE(surface.pixel(0, 0), kBlue);
    }
  }

  // Palette pictures are copied with their true colours.
  void palettePicturesKeepTheirColours() {
    QImage source(2, 1, QImage::Format_Indexed8);
    source.setColorTable({qRgb(34, 177, 76), qRgb(255, 204, 51)});
    source.setPixel(0, 0, 1);
    source.setPixel(1, 0, 0);
    QImage surface = Surface({2, 1}, 1.0, kBlack);
    PaintPicture(surface, source, 0.0f, 0.0f, 30, 15, 0, 0, enlarged_);
    QCOMPARE(surface.pixel(0, 0), qRgb(255, 204, 51));
    QCOMPARE(surface.pixel(1, 0), qRgb(34, 177, 76));
  }

 private:
  // One set of enlargements for every surface, as a program with many
  // surfaces and pictures would stress it.
  galop::EnlargedPictures enlarged_;
};

QTEST_MAIN(PaintPictureTest)
#include "tst_paint_picture.moc"
