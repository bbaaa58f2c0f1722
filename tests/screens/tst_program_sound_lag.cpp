// SPDX-License-Identifier: MIT
#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

#include "RecordedGame.h"

using galop::test::FindRaces;
using galop::test::GameSound;
using galop::test::kEndTickMs;
using galop::test::MissingSoundPrograms;
using galop::test::Ms;
using galop::test::RaceClocks;
using galop::test::RaceSound;
using galop::test::RaceStart;
using galop::test::RaceStartWaits;
using galop::test::RecordedGame;
using galop::test::SamplesOf;
using galop::test::ServerKind;
using galop::test::SoundServer;

namespace {

constexpr int kRaces = 2;
constexpr int kGameLimitMs = 5 * 60 * 1000;
// How far the sink's output lags behind what the server took of the game's
// stream, as Bluetooth headphones' does.
constexpr int kLagMs = 250;
// How much sooner the race clock may seem to start than the lag allows (the
// game keeps its own margin, so this is the measurement's), and how much
// later: the click to the fanfare, and the clock's delay after it.
constexpr double kEarlyWithinMs = 30;
constexpr double kLateWithinMs = 150;
// How far the race's end tick may lie from its pace.
constexpr double kPaceWithinMs = 100;

}  // namespace

// The real program on a PipeWire server of the test's own whose sink lags a
// quarter of a second, as the server tells its clients, the sink recorded as
// the server takes the sound: each race's clock waits for the fanfare to be
// heard to its end, past the lag, and then keeps its pace.
class ProgramSoundLagTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (const QString missing = MissingSoundPrograms(ServerKind::PipeWire); !missing.isEmpty())
      QSKIP(qPrintable(QStringLiteral("no PipeWire to play on; missing ") + missing));
    fanfare_ = GameSound("trumpet.wav");
    hoofBeats_ = GameSound("hizume.wav");
    QVERIFY(!fanfare_.empty() && !hoofBeats_.empty());
  }

  void raceClockWaitsForTheFanfareOnALaggingOutput() {
    RecordedGame game;
    game.kind = ServerKind::PipeWire;
    QVERIFY(game.dir.isValid());
    game.server = std::make_unique<SoundServer>(game.dir.path(), game.kind, kLagMs);
    if (const QString why = game.server->Start(); !why.isEmpty()) QFAIL(qPrintable(why));
    if (const QString why = game.StartRecorder(20); !why.isEmpty()) QFAIL(qPrintable(why));
    if (const QString why = game.StartGame(kRaces, 7); !why.isEmpty()) QFAIL(qPrintable(why));

    QTRY_VERIFY_WITH_TIMEOUT(game.Over(), kGameLimitMs);
    const QString ended = game.Finish();
    QVERIFY2(ended.isEmpty(), qPrintable(ended));

    const std::vector<RaceStart> starts = RaceStartWaits(game.out);
    const std::vector<double> clocks = RaceClocks(game.out);
    const std::vector<RaceSound> races =
        FindRaces(SamplesOf(game.recorders.front()->Samples()), fanfare_, hoofBeats_);
    QCOMPARE(static_cast<int>(starts.size()), kRaces);
    QCOMPARE(static_cast<int>(clocks.size()), kRaces);
    QCOMPARE(static_cast<int>(races.size()), kRaces);

    QStringList faults;
    for (std::size_t i = 0; i < races.size(); ++i) {
      const RaceSound& race = races[i];
      const QString name = QStringLiteral("race %1").arg(i + 1);
      if (!race.fanfareWhole || race.loopStart < 0) {
        faults << name + QStringLiteral(": the fanfare is not whole");
        continue;
      }
      // The click to the fanfare's first sample heard, plus the race clock's
      // delay after its last: the wait from the click less the fanfare as
      // recorded. Nothing is heard sooner than the lag after the server took
      // it, so a clock that waited for the fanfare waited the lag at least.
      const double pastFanfareMs = starts[i].wait - Ms(race.loopStart - race.fanfareStart);
      qInfo().noquote() << QStringLiteral(
                               "%1: the race clock waited %2 ms past the fanfare as recorded, "
                               "the output lagging %3 ms; end tick at %4 ms")
                               .arg(name)
                               .arg(pastFanfareMs, 0, 'f', 1)
                               .arg(kLagMs)
                               .arg(clocks[i], 0, 'f', 0);
      if (pastFanfareMs < kLagMs - kEarlyWithinMs)
        faults << name + QStringLiteral(": the race clock started while the fanfare still played");
      if (pastFanfareMs > kLagMs + kLateWithinMs)
        faults << name + QStringLiteral(": the race clock started late after the fanfare");
      if (std::abs(clocks[i] - kEndTickMs) > kPaceWithinMs)
        faults << name + QStringLiteral(": the end tick came %1 ms after the start, not %2")
                             .arg(clocks[i], 0, 'f', 0)
                             .arg(kEndTickMs, 0, 'f', 0);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

 private:
  galop::test::Samples fanfare_;
  galop::test::Samples hoofBeats_;
};

QTEST_GUILESS_MAIN(ProgramSoundLagTest)
#include "tst_program_sound_lag.moc"
