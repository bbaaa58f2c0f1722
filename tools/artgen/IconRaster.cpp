// SPDX-License-Identifier: MIT
#include "IconRaster.h"

#include <algorithm>
#include <numeric>

namespace galop::artgen {
namespace {

using Int = std::int64_t;

// Twice the signed area of the triangle (a, b, p): positive when p lies left
// of the line from a to b.
Int Side(Int ax, Int ay, Int bx, Int by, Int px, Int py) {
  return (bx - ax) * (py - ay) - (px - ax) * (by - ay);
}

// Within `radius` of the segment from a to b (squared distances, exact).
bool NearSegment(Int ax, Int ay, Int bx, Int by, Int px, Int py, Int radius) {
  const Int dx = bx - ax, dy = by - ay;
  const Int wx = px - ax, wy = py - ay;
  const Int along = wx * dx + wy * dy;
  const Int length2 = dx * dx + dy * dy;
  const Int r2 = radius * radius;
  if (along <= 0 || length2 == 0) return wx * wx + wy * wy <= r2;
  if (along >= length2) return (px - bx) * (px - bx) + (py - by) * (py - by) <= r2;
  const Int across = wx * dy - wy * dx;
  return across * across <= r2 * length2;
}

bool InEllipse(Int dx, Int dy, Int rx, Int ry) {
  return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

}  // namespace

IconRaster::IconRaster(int size, int samples, int fineExtent)
    : size_(size),
      samples_(samples),
      across_(size * samples),
      cells_(static_cast<std::size_t>(across_) * static_cast<std::size_t>(across_), 0) {
  // A position of f fine units lies at f * across / fineExtent samples; the
  // sample k at k + 1/2. Both are whole multiples of one step.
  const Int common = std::gcd(Int{2} * across_, Int{fineExtent});
  fineUnit_ = 2 * Int{across_} / common;
  sampleUnit_ = fineExtent / common;
}

std::uint8_t IconRaster::ColourIndex(QRgb colour) {
  auto found = std::find(colours_.begin(), colours_.end(), colour);
  if (found == colours_.end()) found = colours_.insert(found, colour);
  return static_cast<std::uint8_t>(found - colours_.begin() + 1);
}

IconRaster::Bounds IconRaster::SamplesWithin(Int left, Int top, Int right, Int bottom) const {
  const auto index = [&](Int at) {
    return static_cast<int>(std::clamp<Int>(at / (2 * sampleUnit_), 0, across_ - 1));
  };
  return {index(left), index(top), index(right), index(bottom)};
}

template <typename Inside>
void IconRaster::Paint(Int left, Int top, Int right, Int bottom, QRgb colour, Inside inside) {
  const std::uint8_t paint = ColourIndex(colour);
  const Bounds box = SamplesWithin(left, top, right, bottom);
  for (int y = box.top; y <= box.bottom; ++y) {
    const Int sy = SampleAt(y);
    for (int x = box.left; x <= box.right; ++x) {
      if (inside(SampleAt(x), sy)) {
        cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(across_) +
               static_cast<std::size_t>(x)] = paint;
      }
    }
  }
}

void IconRaster::FillPolygon(const std::vector<QPoint>& corners, QRgb colour) {
  std::vector<Int> xs, ys;
  for (const QPoint& corner : corners) {
    xs.push_back(Scaled(corner.x()));
    ys.push_back(Scaled(corner.y()));
  }
  const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
  const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
  const std::size_t n = xs.size();
  // Non-zero winding, each edge owning its lower end and not its upper one,
  // so a sample on a shared edge falls in exactly one of two shapes.
  Paint(*minX, *minY, *maxX, *maxY, colour, [&](Int px, Int py) {
    int winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      if (ys[i] <= py) {
        if (ys[j] > py && Side(xs[i], ys[i], xs[j], ys[j], px, py) > 0) ++winding;
      } else if (ys[j] <= py && Side(xs[i], ys[i], xs[j], ys[j], px, py) < 0) {
        --winding;
      }
    }
    return winding != 0;
  });
}

void IconRaster::StrokePolygon(const std::vector<QPoint>& corners, int radius, QRgb colour) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Line(corners[i], corners[(i + 1) % corners.size()], radius, colour);
  }
}

void IconRaster::Line(QPoint from, QPoint to, int radius, QRgb colour) {
  const Int ax = Scaled(from.x()), ay = Scaled(from.y());
  const Int bx = Scaled(to.x()), by = Scaled(to.y());
  const Int r = Scaled(radius);
  Paint(std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
        colour, [&](Int px, Int py) { return NearSegment(ax, ay, bx, by, px, py, r); });
}

void IconRaster::FillEllipse(QPoint centre, int rx, int ry, QRgb colour) {
  const Int cx = Scaled(centre.x()), cy = Scaled(centre.y());
  const Int sx = Scaled(rx), sy = Scaled(ry);
  Paint(cx - sx, cy - sy, cx + sx, cy + sy, colour,
        [&](Int px, Int py) { return InEllipse(px - cx, py - cy, sx, sy); });
}

void IconRaster::StrokeEllipse(QPoint centre, int rx, int ry, int radius, QRgb colour) {
  const Int cx = Scaled(centre.x()), cy = Scaled(centre.y());
  const Int outerX = Scaled(rx + radius), outerY = Scaled(ry + radius);
  const Int innerX = Scaled(rx - radius), innerY = Scaled(ry - radius);
  const bool hollow = innerX > 0 && innerY > 0;
  Paint(cx - outerX, cy - outerY, cx + outerX, cy + outerY, colour, [&](Int px, Int py) {
    return InEllipse(px - cx, py - cy, outerX, outerY) &&
           !(hollow && InEllipse(px - cx, py - cy, innerX, innerY));
  });
}

QImage IconRaster::Pixels() const {
  QImage image(size_, size_, QImage::Format_ARGB32);
  const int perPixel = samples_ * samples_;
  for (int y = 0; y < size_; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size_; ++x) {
      int painted = 0, red = 0, green = 0, blue = 0;
      for (int sy = y * samples_; sy < (y + 1) * samples_; ++sy) {
        for (int sx = x * samples_; sx < (x + 1) * samples_; ++sx) {
          const std::uint8_t cell =
              cells_[static_cast<std::size_t>(sy) * static_cast<std::size_t>(across_) +
                     static_cast<std::size_t>(sx)];
          if (cell == 0) continue;
          const QRgb colour = colours_[cell - 1u];
          ++painted;
          red += qRed(colour);
          green += qGreen(colour);
          blue += qBlue(colour);
        }
      }
      if (painted == 0) {
        row[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      const auto mean = [painted](int sum) { return (sum + painted / 2) / painted; };
      row[x] = qRgba(mean(red), mean(green), mean(blue), (painted * 255 + perPixel / 2) / perPixel);
    }
  }
  return image;
}

}  // namespace galop::artgen
