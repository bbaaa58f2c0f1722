// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace galop::artgen {

// Paints flat shapes on a grid of sample points and box-filters them into
// pixels, in integer arithmetic only: no floating point, no maths library and
// no CPU-specific drawing code touches the result, so every machine draws
// exactly the same pixels.
//
// Shapes are given in fine units: `fineExtent` of them span the picture.
class IconRaster {
 public:
  // `samples` x `samples` sample points to each of the size x size pixels.
  IconRaster(int size, int samples, int fineExtent);

  void FillPolygon(const std::vector<QPoint>& corners, QRgb colour);
  // The closed outline of the polygon, as a round pen `radius` wide each side.
  void StrokePolygon(const std::vector<QPoint>& corners, int radius, QRgb colour);
  void FillEllipse(QPoint centre, int rx, int ry, QRgb colour);
  // A band `radius` wide either side of the ellipse's edge.
  void StrokeEllipse(QPoint centre, int rx, int ry, int radius, QRgb colour);
  // A straight line with round ends.
  void Line(QPoint from, QPoint to, int radius, QRgb colour);

  // Each pixel's colour is the mean of its painted samples, its alpha the
  // share of samples painted at all.
  QImage Pixels() const;

 private:
  struct Bounds {
    int left, top, right, bottom;  // sample indices, inclusive
  };
  template <typename Inside>
  void Paint(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
             QRgb colour, Inside inside);
  std::uint8_t ColourIndex(QRgb colour);
  Bounds SamplesWithin(std::int64_t left, std::int64_t top, std::int64_t right,
                       std::int64_t bottom) const;
  std::int64_t SampleAt(int index) const { return (2 * std::int64_t{index} + 1) * sampleUnit_; }
  std::int64_t Scaled(int fine) const { return fine * fineUnit_; }

  int size_;
  int samples_;
  int across_;  // samples along a side of the picture
  // A fine unit is fineUnit_ steps; the sample with index k sits at
  // (2k + 1) * sampleUnit_ steps, the middle of its cell.
  std::int64_t fineUnit_;
  std::int64_t sampleUnit_;
  std::vector<std::uint8_t> cells_;  // colour index + 1 of each sample, 0 when unpainted
  std::vector<QRgb> colours_;
};

}  // namespace galop::artgen
