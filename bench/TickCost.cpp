// SPDX-License-Identifier: MIT
#include "TickCost.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QRectF>
#include <QThread>
#include <chrono>
#include <cstring>
#include <vector>

#include "BettingPanel.h"
#include "DrawingUnits.h"
#include "Game.h"
#include "RaceRendering.h"
#include "RaceScreen.h"
#include "RandomSource.h"
#include "SilentSound.h"
#include "Stats.h"

namespace galop::bench {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bytes one sprite or strip copy writes on a race surface of `ratio`.
double CopyBytes(QRectF units, QSizeF surface, double ratio) {
  const QRectF pixels(units.x() / kUnitsPerPixel, units.y() / kUnitsPerPixel,
                      units.width() / kUnitsPerPixel, units.height() / kUnitsPerPixel);
  const QRectF on = pixels.intersected(QRectF(QPointF(0, 0), surface));
  return on.width() * on.height() * ratio * ratio * 4;
}

// What the copies of a tick write: seven erasures where the horses stood,
// seven horses where they stand now, two track strips.
double TickBytes(const GameState& before, const GameState& after, QSizeF surface, double ratio) {
  double bytes = 0;
  for (int i = 1; i <= kHorses; ++i) {
    const double y = HorseRowY(i);
    bytes += CopyBytes(QRectF(before.HorseX[i], y, kSpriteCell, kSpriteCell), surface, ratio);
    bytes += CopyBytes(QRectF(after.HorseX[i], y, kSpriteCell, kSpriteCell), surface, ratio);
  }
  bytes += 2 * CopyBytes(QRectF(0, 0, kStripWidth, kStripHeight), surface, ratio);
  return bytes;
}

double MemcpyMs(std::vector<char>& to, const std::vector<char>& from, std::size_t bytes) {
  const auto start = Clock::now();
  std::memcpy(to.data(), from.data(), bytes);
  const double ms = MsSince(start);
  // Keep the copy from being optimised away.
  volatile char sink = to[bytes / 2];
  (void)sink;
  return ms;
}

// The first card's true odds wait for the panel's first showing; let both
// come before the measured ticks, so that they do not share the cores.
void LetTrueOddsFinish() {
  for (int i = 0; i < 15; ++i) {
    QCoreApplication::processEvents();
    QThread::msleep(100);
  }
}

}  // namespace

TickCost MeasureTickCost(int races) {
  StdRandomSource rnd(1u);
  SilentSound sound;
  Game game(rnd, sound);
  game.Start();
  LetTrueOddsFinish();

  std::vector<double> ticks;
  std::vector<double> copies;
  std::vector<double> sizes;
  for (int race = 0; race < races; ++race) {
    game.Panel().StartButton()->click();
    RaceScreen* screen = game.Race();
    screen->SetRaceTickInterval(0);  // the ticks are given here, not by the clock
    QCoreApplication::processEvents();
    const QSizeF surface = screen->RaceSurface()->size();
    const double ratio = screen->RaceSurfaceImage().devicePixelRatio();
    std::vector<char> from(
        static_cast<std::size_t>(surface.width() * surface.height() * ratio * ratio * 4));
    std::vector<char> to(from.size(), 1);

    for (int tick = 1; tick <= kEndTick; ++tick) {
      const GameState before = game.State();
      const auto start = Clock::now();
      screen->RaceTimerTick();
      QCoreApplication::processEvents();  // the repaint of what the tick changed
      ticks.push_back(MsSince(start));
      const double bytes = TickBytes(before, game.State(), surface, ratio);
      sizes.push_back(bytes);
      copies.push_back(MemcpyMs(to, from, static_cast<std::size_t>(bytes)));
    }
    screen->ReturnTimerTick();
    LetTrueOddsFinish();
  }
  return {Median(ticks), Median(copies), Median(sizes)};
}

}  // namespace galop::bench
