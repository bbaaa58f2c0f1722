// SPDX-License-Identifier: MIT
#include "TrackStrip.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

#include "Lettering.h"

namespace galop::artgen {
namespace {

constexpr int kWidth = 5000;
constexpr int kHeight = 50;
constexpr QRgb kGrass = qRgb(34, 177, 76);

// The rail: rows 0 to 9, segments of 48 pixels, yellow, red, white.
constexpr int kRailRows = 10;
constexpr int kSegment = 48;
struct RailColour {
  QRgb body;
  QRgb top;     // the two top rows, lit from above
  QRgb bottom;  // the last row, in shadow
};
constexpr std::array<RailColour, 3> kRailColours = {{
    {qRgb(255, 204, 51), qRgb(255, 232, 150), qRgb(222, 170, 30)},    // yellow
    {qRgb(254, 102, 102), qRgb(255, 170, 170), qRgb(220, 72, 72)},    // red
    {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(214, 214, 214)},  // white
}};
constexpr QRgb kJoint = qRgb(190, 140, 20);

// The rail is laid in lengths that each start with a yellow segment; where
// two lengths meet, a joint shows inside the yellow.
constexpr std::array<int, 11> kJoints = {0,    478,  955,  1433, 1911, 2389,
                                         2868, 3346, 3823, 4300, 4778};

// The goal post and its lettering.
constexpr int kPostLeft = 3935;
constexpr int kPostRight = 3954;
constexpr int kPoleCentre = 3945;
constexpr int kHeadBottom = 17;
constexpr int kBaseTop = 45;
constexpr QRgb kPostGrey = qRgb(192, 192, 192);
constexpr QRgb kPostShade = qRgb(128, 128, 128);
constexpr QRect kGoalBox(3871, 25, 61, 18);  // x 3871..3931, rows 25..42
constexpr QRgb kGoalYellow = qRgb(255, 242, 0);

int LengthStart(int x) {
  int start = 0;
  for (int joint : kJoints) {
    if (joint <= x) start = joint;
  }
  return start;
}

void DrawRail(QImage& strip) {
  for (int x = 0; x < kWidth; ++x) {
    const RailColour& colour = kRailColours[((x - LengthStart(x)) / kSegment) % 3];
    for (int y = 0; y < kRailRows; ++y) {
      QRgb rgb = colour.body;
      if (y < 2) rgb = colour.top;
      if (y == kRailRows - 1) rgb = colour.bottom;
      strip.setPixel(x, y, rgb);
    }
  }
  for (int joint : kJoints) {
    for (int y = 2; y < kRailRows - 1; ++y) {
      strip.setPixel(joint, y, kJoint);
      strip.setPixel(joint + 1, y, kJoint);
    }
  }
}

void DrawGoalPost(QImage& strip) {
  // Clear the rail behind the post: the post stands in front of the grass.
  for (int x = kPostLeft; x <= kPostRight; ++x) {
    for (int y = 0; y < kRailRows; ++y) strip.setPixel(x, y, kGrass);
  }
  // Head: a triangle pointing down from the full width onto the pole.
  const int halfWidth = (kPostRight - kPostLeft + 1) / 2;
  for (int y = 0; y <= kHeadBottom; ++y) {
    const int half = halfWidth - (halfWidth - 3) * y / kHeadBottom;
    for (int x = kPoleCentre - half + 1; x <= kPoleCentre + half - 1 && x <= kPostRight; ++x) {
      const bool edge = x == kPoleCentre - half + 1 || x == kPoleCentre + half - 1 || y == 0;
      strip.setPixel(x, y, edge ? kPostShade : kPostGrey);
    }
  }
  // Pole, five pixels wide, shaded on its right.
  for (int y = kHeadBottom + 1; y < kHeight; ++y) {
    for (int x = kPoleCentre - 2; x <= kPoleCentre + 2; ++x) {
      strip.setPixel(x, y, x == kPoleCentre + 2 ? kPostShade : kPostGrey);
    }
  }
  // Base: a small foot widening to the ground.
  for (int y = kBaseTop; y < kHeight; ++y) {
    const int half = 3 + (y - kBaseTop);
    for (int x = kPoleCentre - half; x <= kPoleCentre + half; ++x) {
      strip.setPixel(x, y, y == kHeight - 1 ? kPostShade : kPostGrey);
    }
  }
}

void DrawGoalWord(QImage& strip) {
  QPainterPath word = LetteringPath(QStringLiteral("GOAL"), 2.0);
  // Lean the capitals forward, towards the finish.
  word = QTransform().shear(-0.25, 0).map(word);
  word = FitInto(word, QRectF(kGoalBox));
  QPainter painter(&strip);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(word, QColor(kGoalYellow));
}

}  // namespace

QImage DrawTrackStrip() {
  QImage strip(kWidth, kHeight, QImage::Format_RGB32);
  strip.fill(kGrass);
  DrawRail(strip);
  DrawGoalPost(strip);
  DrawGoalWord(strip);
  return strip.convertToFormat(QImage::Format_RGB888);
}

}  // namespace galop::artgen
