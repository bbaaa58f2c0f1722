// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QtTest>

#include "FakeSoundService.h"
#include "GameState.h"
#include "Pictures.h"
#include "RaceScreen.h"
#include "RecordingPanel.h"
#include "ScriptedRandom.h"
#include "ShownPixels.h"

using galop::GameState;
using galop::RaceScreen;
using galop::test::FakeSoundService;
using galop::test::FirstDifference;
using galop::test::ScriptedRandom;
using galop::test::ShownPixels;

// The race screen on a display of twice the standard density.
class RaceScreenHiDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void pixelArtStaysCrispAtHalfPixelPositions() {
    GameState state;
    for (int i = 1; i <= galop::kHorses; ++i) {
      state.HorseRating[i] = 3.0f;  // draw 0.25 -> 7.5 units, half a pixel
      state.HorseX[i] = galop::kStartX;
    }
    ScriptedRandom rnd;
    rnd.Push(3 * galop::kHorses, 0.25f);
    FakeSoundService sound;
    galop::test::RecordingPanel panel;
    RaceScreen screen(state, rnd, sound, panel);
    screen.ClearRaceSurface();
    for (int tick = 0; tick < 3; ++tick) screen.RaceTimerTick();
    QCOMPARE(state.HorseX[1], 622.5f);  // 41.5 pixels, 83 at double density
    QCOMPARE(state.RunFrame, 0);

    const QPixmap grabbed = screen.RaceSurface()->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    const QImage shot = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(1800, 1250));
    QCOMPARE(screen.RaceSurfaceImage().devicePixelRatio(), 2.0);

    // The sheet has pure colours only: any other colour between the strips
    // would be a blend of neighbouring pixels.
    const auto pure = [](int c) { return c == 0 || c == 255; };
    for (int y = 100; y < 866; ++y)
      for (int x = 0; x < 1800; ++x) {
        const QRgb p = shot.pixel(x, y);
        QVERIFY2(pure(qRed(p)) && pure(qGreen(p)) && pure(qBlue(p)),
                 qPrintable(QStringLiteral("blended at %1,%2").arg(x).arg(y)));
      }

    // Horse 1 in frame 0: each sheet pixel (c, r) is the 2 x 2 block at
    // (2c - 77, 2r + 40), its half-pixel position kept.
    const QImage sheet = galop::SpriteSheet().convertToFormat(QImage::Format_RGB32);
    for (int r = 36; r <= 80; ++r)
      for (int c = 80; c <= 145; ++c)
        for (int d = 0; d < 4; ++d) {
          const QPoint at(2 * c - 77 + d % 2, 2 * r + 40 + d / 2);
          QVERIFY2(
              shot.pixel(at) == sheet.pixel(c, r),
              qPrintable(
                  QStringLiteral("sheet %1,%2 at %3,%4").arg(c).arg(r).arg(at.x()).arg(at.y())));
        }
  }

  // A tick repaints only the pixels it changed; after every tick of a whole
  // race, result included, the window shows exactly what was drawn.
  void theWindowShowsEveryTickAsDrawn() {
    GameState state;
    for (int i = 1; i <= galop::kHorses; ++i) {
      state.HorseRating[i] = 2.0f + 0.37f * static_cast<float>(i);  // steps of any fraction
      state.HorseX[i] = galop::kStartX;
    }
    galop::StdRandomSource rnd(5u);
    FakeSoundService sound;
    galop::test::RecordingPanel panel;
    RaceScreen screen(state, rnd, sound, panel);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.ClearRaceSurface();
    QCoreApplication::processEvents();

    auto* surface = qobject_cast<galop::PictureBox*>(screen.RaceSurface());
    auto* result = qobject_cast<galop::PictureBox*>(screen.BannerSurface());
    QVERIFY(surface != nullptr && result != nullptr);
    const int aboveResult = qRound(result->y() * surface->Image().devicePixelRatio());
    while (state.RaceTick < galop::kEndTick) {
      screen.RaceTimerTick();
      QCoreApplication::processEvents();
      const QImage shown = ShownPixels(*surface);
      QCOMPARE(shown.devicePixelRatio(), 2.0);
      QString diff = FirstDifference(shown.copy(0, 0, shown.width(), aboveResult),
                                     surface->Image().copy(0, 0, shown.width(), aboveResult));
      QVERIFY2(
          diff.isEmpty(),
          qPrintable(QStringLiteral("tick %1, race surface %2").arg(state.RaceTick).arg(diff)));
      diff = FirstDifference(ShownPixels(*result), result->Image());
      QVERIFY2(diff.isEmpty(),
               qPrintable(QStringLiteral("tick %1, result %2").arg(state.RaceTick).arg(diff)));
    }
  }
};

int main(int argc, char** argv) {
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  RaceScreenHiDpiTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_race_screen_hidpi.moc"
