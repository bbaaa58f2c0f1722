#include "IconArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace galop::artgen {
namespace {

// The picture is laid out on a 256 x 256 grid and scaled to each size.
constexpr double kGrid = 256.0;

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

QPolygonF Shape(std::initializer_list<QPointF> points) {
  return QPolygonF(QList<QPointF>(points));
}

struct Painter {
  QPainter& p;
  double outline;  // pen width in grid units

  void Fill(const QPainterPath& path, QRgb colour) {
    if (outline > 0) {
      p.setPen(QPen(QColor(kOutline), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
      p.setPen(Qt::NoPen);
    }
    p.setBrush(QColor(colour));
    p.drawPath(path);
  }
  void Fill(const QPolygonF& shape, QRgb colour) {
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    Fill(path, colour);
  }
  void Ellipse(QPointF centre, double rx, double ry, QRgb colour) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    Fill(path, colour);
  }
};

// A leg from the body down to the ground, with a red wrap above the hoof.
void Leg(Painter& draw, double x, double lean, QRgb coat) {
  const double top = 150, wrapTop = 196, wrapBottom = 214, ground = 232;
  auto at = [&](double y) { return x + lean * (y - top) / (ground - top); };
  draw.Fill(Shape({{at(top) - 9, top},
                   {at(top) + 9, top},
                   {at(wrapTop) + 7, wrapTop},
                   {at(wrapTop) - 7, wrapTop}}),
            coat);
  draw.Fill(Shape({{at(wrapTop) - 8, wrapTop},
                   {at(wrapTop) + 8, wrapTop},
                   {at(wrapBottom) + 8, wrapBottom},
                   {at(wrapBottom) - 8, wrapBottom}}),
            kWrap);
  draw.Fill(Shape({{at(wrapBottom) - 8, wrapBottom},
                   {at(wrapBottom) + 8, wrapBottom},
                   {at(ground) + 10, ground},
                   {at(ground) - 10, ground}}),
            kHoof);
}

void DrawHorseAndRider(Painter& draw) {
  // Far legs first, a shade darker, then tail, body, near legs.
  Leg(draw, 104, 14, kMane);
  Leg(draw, 186, -10, kMane);
  QPainterPath tail;
  tail.moveTo(196, 118);
  tail.cubicTo(232, 120, 240, 170, 226, 206);
  tail.cubicTo(214, 180, 214, 150, 198, 140);
  tail.closeSubpath();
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
  QPainterPath rein;
  rein.moveTo(84, 96);
  rein.lineTo(36, 86);
  QPen reinPen(QColor(kOutline), 3);
  draw.p.setPen(reinPen);
  draw.p.setBrush(Qt::NoBrush);
  draw.p.drawPath(rein);
  (void)kCoatLight;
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
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, smooth);
  const double scale = size / kGrid;
  painter.scale(scale, scale);
  // At 32 pixels and below an outline would swallow the figure: the flat
  // colours alone carry it there.
  Painter draw{painter, size > 32 ? size / 64.0 / scale : 0.0};
  DrawHorseAndRider(draw);
  painter.end();
  return image;
}

}  // namespace galop::artgen
