// SPDX-License-Identifier: MIT
#include "IconArt.h"

#include <QPoint>
#include <vector>

#include "IconRaster.h"

namespace galop::artgen {
namespace {

constexpr QRgb kOutline = qRgb(48, 24, 8);
constexpr QRgb kCoat = qRgb(160, 92, 40);
constexpr QRgb kCoatLight = qRgb(200, 130, 70);
constexpr QRgb kMane = qRgb(84, 44, 16);
constexpr QRgb kWrap = qRgb(220, 28, 28);
constexpr QRgb kHoof = qRgb(40, 40, 40);
constexpr QRgb kShirt = qRgb(32, 84, 224);
constexpr QRgb kShirtDark = qRgb(16, 40, 140);
constexpr QRgb kHat = qRgb(0, 0, 0);
constexpr QRgb kSkin = qRgb(248, 200, 160);
constexpr QRgb kBreeches = qRgb(240, 240, 232);
constexpr QRgb kSaddle = qRgb(110, 20, 20);
constexpr QRgb kEye = qRgb(0, 0, 0);

// Shapes are laid out in whole grid units, 256 across, and drawn in eighths
// of a unit so that curves and slanted legs keep their fractions.
constexpr int kFine = 8;
constexpr int kGrid = 256;
constexpr int kSmoothSamples = 16;  // per pixel along each side: 256 shades of coverage

QPoint Fine(int x, int y) {
  return {kFine * x, kFine * y};
}

// a / b rounded to nearest, halves away from zero; b > 0.
int RoundDiv(int a, int b) {
  return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

std::vector<QPoint> Shape(std::initializer_list<QPoint> gridPoints) {
  std::vector<QPoint> fine;
  for (const QPoint& point : gridPoints) fine.push_back(Fine(point.x(), point.y()));
  return fine;
}

// The cubic from `from` through the control points to `to`, in 16 straight
// steps (the last one ending on `to`), each point rounded to a fine unit.
void AppendCubic(std::vector<QPoint>& path, QPoint from, QPoint c1, QPoint c2, QPoint to) {
  constexpr int kSteps = 16;
  constexpr int kCube = kSteps * kSteps * kSteps;
  for (int k = 1; k <= kSteps; ++k) {
    const int s = kSteps - k;
    const int w0 = s * s * s, w1 = 3 * s * s * k, w2 = 3 * s * k * k, w3 = k * k * k;
    const auto mix = [&](int a, int b, int c, int d) {
      return RoundDiv(kFine * (w0 * a + w1 * b + w2 * c + w3 * d), kCube);
    };
    path.push_back({mix(from.x(), c1.x(), c2.x(), to.x()), mix(from.y(), c1.y(), c2.y(), to.y())});
  }
}

struct Painter {
  IconRaster& raster;
  int outline;  // half the pen width round each shape, fine units; 0 for none

  void Fill(const std::vector<QPoint>& shape, QRgb colour) {
    raster.FillPolygon(shape, colour);
    if (outline > 0) raster.StrokePolygon(shape, outline, kOutline);
  }
  void Ellipse(QPoint centre, int rx, int ry, QRgb colour) {
    raster.FillEllipse(Fine(centre.x(), centre.y()), kFine * rx, kFine * ry, colour);
    if (outline > 0) {
      raster.StrokeEllipse(Fine(centre.x(), centre.y()), kFine * rx, kFine * ry, outline, kOutline);
    }
  }
};

// A leg from the body down to the ground, with a red wrap above the hoof.
void Leg(Painter& draw, int x, int lean, QRgb coat) {
  constexpr int top = 150, wrapTop = 196, wrapBottom = 214, ground = 232;
  const auto at = [&](int y, int offset) {
    const int fineX = kFine * (x + offset) + RoundDiv(kFine * lean * (y - top), ground - top);
    return QPoint(fineX, kFine * y);
  };
  draw.Fill({at(top, -9), at(top, 9), at(wrapTop, 7), at(wrapTop, -7)}, coat);
  draw.Fill({at(wrapTop, -8), at(wrapTop, 8), at(wrapBottom, 8), at(wrapBottom, -8)}, kWrap);
  draw.Fill({at(wrapBottom, -8), at(wrapBottom, 8), at(ground, 10), at(ground, -10)}, kHoof);
}

void DrawHorseAndRider(Painter& draw) {
  // Far legs first, a shade darker, then tail, body, near legs.
  Leg(draw, 104, 14, kMane);
  Leg(draw, 186, -10, kMane);
  std::vector<QPoint> tail{Fine(196, 118)};
  AppendCubic(tail, {196, 118}, {232, 120}, {240, 170}, {226, 206});
  AppendCubic(tail, {226, 206}, {214, 180}, {214, 150}, {198, 140});
  draw.Fill(tail, kMane);
  draw.Ellipse({146, 138}, 62, 34, kCoat);
  // Neck and head, reaching forward to the left.
  draw.Fill(Shape({{116, 116},
                   {96, 104},
                   {70, 60},
                   {48, 50},
                   {40, 56},
                   {16, 90},
                   {14, 102},
                   {30, 108},
                   {52, 92},
                   {66, 96},
                   {82, 140},
                   {108, 150}}),
            kCoat);
  draw.Fill(Shape({{60, 48}, {58, 28}, {72, 46}}), kCoat);  // ear
  draw.Fill(Shape({{72, 56}, {96, 100}, {110, 110}, {104, 94}, {80, 54}}), kMane);
  draw.Ellipse({44, 66}, 4, 4, kEye);
  Leg(draw, 96, -16, kCoat);
  Leg(draw, 180, 12, kCoat);
  // Rider: saddle, leg, body leaning forward, arms to the reins, head, hat.
  draw.Fill(Shape({{120, 104}, {170, 104}, {176, 120}, {116, 120}}), kSaddle);
  draw.Fill(Shape({{132, 96}, {156, 100}, {150, 142}, {140, 164}, {126, 160}, {134, 138}}),
            kBreeches);
  draw.Fill(Shape({{128, 158}, {142, 162}, {140, 176}, {120, 176}}), kHat);  // boot
  draw.Fill(Shape({{124, 104}, {112, 60}, {126, 42}, {148, 48}, {160, 104}}), kShirt);
  draw.Fill(Shape({{124, 56}, {94, 84}, {82, 92}, {88, 100}, {104, 92}, {136, 70}}), kShirtDark);
  draw.Ellipse({132, 34}, 14, 14, kSkin);
  draw.Fill(Shape({{112, 30}, {152, 30}, {150, 8}, {116, 8}}), kHat);
  draw.Fill(Shape({{104, 30}, {160, 30}, {160, 36}, {104, 36}}), kHat);
  draw.Ellipse({84, 96}, 6, 6, kSkin);  // hands on the reins
  // The rein, 3 units wide.
  draw.raster.Line(Fine(84, 96), Fine(36, 86), kFine * 3 / 2, kOutline);
}

}  // namespace

QList<QRgb> IconColours() {
  return {qRgb(0, 0, 0),
          kOutline,
          kCoat,
          kCoatLight,
          kMane,
          kWrap,
          kHoof,
          kShirt,
          kShirtDark,
          kSkin,
          kBreeches,
          kSaddle,
          qRgb(128, 128, 128),
          qRgb(255, 255, 255),
          qRgb(96, 96, 96),
          qRgb(192, 192, 192)};
}

QImage DrawIconArt(int size, bool smooth) {
  IconRaster raster(size, smooth ? kSmoothSamples : 1, kFine * kGrid);
  // At 32 pixels and below an outline would swallow the figure: the flat
  // colours alone carry it there. Above, the pen is size / 64 pixels wide.
  Painter draw{raster, size > 32 ? kFine * kGrid / 64 / 2 : 0};
  DrawHorseAndRider(draw);
  return raster.Pixels();
}

}  // namespace galop::artgen
