// SPDX-License-Identifier: MIT
#include <QPushButton>
#include <QtTest>

#include "BettingPanel.h"
#include "FakeSoundService.h"
#include "Game.h"
#include "GameInvariants.h"
#include "PanelFont.h"
#include "RaceScreen.h"
#include "RandomSource.h"
#include "ResidentMemory.h"
#include "Waits.h"

using galop::Game;
using galop::test::FakeSoundService;

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer keeps freed blocks aside (256 MB by default) before it
// reuses them, so the resident size would follow that quarantine rather than
// the game. A smaller one still catches the use of a block freed lately.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
// Its allocator caches and bookkeeping still move the resident size by a
// few MB here (each card's true odds are swept on threads of their own): in
// this build its leak check, not the resident size, is what tells a leak.
constexpr long kAllowedGrowthKb = 8192;
#else
constexpr long kAllowedGrowthKb = 1024;
#endif

// Hundreds of races in one process through the real windows, their timers
// driven directly: the game must not grow, leak or break its rules. The
// sanitizer build reports any memory fault or leak at the end.
class SoakTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { galop::InstallPanelFontSubstitutes(); }

  void fiveHundredRacesKeepMemoryFlat() {
    constexpr int kRaces = 500;
    constexpr int kSettledRace = 50;  // caches and pools are warm by then

    galop::StdRandomSource rnd(20240613u);
    galop::StdRandomSource player(7u);  // the player's own choices
    FakeSoundService sound;
    Game game(rnd, sound);
    game.Start();
    auto& panel = game.Panel();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    long settledKb = -1;
    for (int race = 1; race <= kRaces; ++race) {
      // A few stakes on random bets, sometimes taken back.
      const int stakes = static_cast<int>(player.Rnd() * 6);
      for (int i = 0; i < stakes; ++i) {
        const int slot = static_cast<int>(player.Rnd() * 29);
        if (slot != 7) panel.BetButton(slot)->click();
      }
      if (player.Rnd() < 0.1f) panel.ResetButton()->click();

      panel.StartButton()->click();
      galop::RaceScreen* screen = game.Race();
      QVERIFY(screen != nullptr);
      QVERIFY(screen->isVisible() && !panel.isVisible());
      QCOMPARE(screen->RaceTickInterval(), galop::kTickMs);
      QVERIFY(!screen->FanfareHolding());  // the fake's fanfare lasts 0 ms

      // Ticks as the race tick gives them: until the race stops its timer. The
      // repaints they ask for run as the event loop would run them, which
      // may also let the real timer give a tick.
      for (int tick = 1; screen->RaceTickInterval() > 0; ++tick) {
        QVERIFY2(tick <= galop::kEndTick, "the race did not stop at its end");
        screen->RaceTimerTick();
        if (tick % 8 == 0) QCoreApplication::processEvents();
      }
      QCOMPARE(game.State().RaceTick, galop::kEndTick);
      QCOMPARE(screen->RaceTickInterval(), 0);
      QCOMPARE(screen->ReturnTimerInterval(), galop::Waits{}.result.count());
      QCoreApplication::processEvents();
      screen->ReturnTimerTick();
      QVERIFY(panel.isVisible() && !screen->isVisible());
      QVERIFY(panel.StartButton()->isEnabled());

      const QString broken = galop::test::BrokenInvariant(game.State());
      QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("race %1: %2").arg(race).arg(broken)));
      QCOMPARE(game.State().RaceNumber, race + 1);

      if (race == kSettledRace) settledKb = galop::test::ResidentKb();
    }
    const long finalKb = galop::test::ResidentKb();
    if (settledKb < 0 || finalKb < 0) QSKIP("no resident memory figure on this system");
    qInfo("resident memory: %ld kB after race %d, %ld kB after race %d", settledKb, kSettledRace,
          finalKb, kRaces);
    QVERIFY2(finalKb - settledKb <= kAllowedGrowthKb,
             qPrintable(QStringLiteral("grew by %1 kB").arg(finalKb - settledKb)));
  }
};

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
