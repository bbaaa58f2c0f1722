#include <QtTest>

#include "RecordedGame.h"

using galop::test::Describe;
using galop::test::Fault;
using galop::test::FindRaces;
using galop::test::GameSound;
using galop::test::LoopResumes;
using galop::test::MilestoneTimes;
using galop::test::MissingSoundPrograms;
using galop::test::Ms;
using galop::test::RaceClocks;
using galop::test::RaceSound;
using galop::test::RaceStarts;
using galop::test::RecordedGame;
using galop::test::Samples;
using galop::test::SamplesOf;

namespace {

constexpr int kRaces = 8;
constexpr int kGameLimitMs = 15 * 60 * 1000;
// How long after M the player may still hear the sound go on, or wait for it
// to come back.
constexpr double kMuteWithinMs = 100;

}  // namespace

// The real program on a real sound server of the test's own, its null sink
// recorded sample by sample while races run in a row: every race sounds as
// the first, whatever the recorder's latency.
class ProgramSoundTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (const QString missing = MissingSoundPrograms(); !missing.isEmpty())
      QSKIP(qPrintable(QStringLiteral("no sound server to record: missing ") + missing));
    fanfare_ = GameSound("trumpet.wav");
    hoofBeats_ = GameSound("hizume.wav");
    QVERIFY(!fanfare_.empty() && !hoofBeats_.empty());
  }

  void eightRacesInARowSoundAlike() {
    RecordedGame games[2];
    PlayOnBoth(games, kRaces);
    if (QTest::currentTestFailed()) return;

    QStringList faults;
    for (RecordedGame& game : games) {
      const std::vector<RaceSound> races = Heard(game);
      const std::vector<double> clocks = RaceClocks(game.out);
      QCOMPARE(static_cast<int>(clocks.size()), kRaces);
      qInfo().noquote() << game.Name();
      for (std::size_t i = 0; i < races.size(); ++i) {
        const double endTick = i < clocks.size() ? clocks[i] : galop::test::kEndTickMs;
        qInfo().noquote() << QStringLiteral("  race %1: ").arg(i + 1) + Describe(races[i]) +
                                 QStringLiteral("; end tick at %1 ms").arg(endTick, 0, 'f', 0);
        if (const QString fault = Fault(races[i], endTick); !fault.isEmpty())
          faults << QStringLiteral("%1, race %2: %3").arg(game.Name()).arg(i + 1).arg(fault);
      }
      if (static_cast<int>(races.size()) != kRaces)
        faults << QStringLiteral("%1: %2 races heard of %3")
                      .arg(game.Name())
                      .arg(races.size())
                      .arg(kRaces);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

  // M in the middle of a race silences the hoof-beats at once, and M again
  // brings them back at once: both within 0.1 s of the key, measured in the
  // recording from the race clock's start, the fanfare's end.
  void muteAndUnmuteHeardAtOnce() {
    constexpr int kMutedRaces = 2;
    QProcessEnvironment mute;
    mute.insert(QStringLiteral("GALOP_AUTOPLAY_SHELL"), QStringLiteral("1"));
    mute.insert(QStringLiteral("GALOP_AUTOPLAY_MUTE"), QStringLiteral("6000"));
    RecordedGame games[2];
    PlayOnBoth(games, kMutedRaces, mute);
    if (QTest::currentTestFailed()) return;

    QStringList faults;
    for (RecordedGame& game : games) {
      const std::vector<RaceSound> races = Heard(game);
      const Samples r = SamplesOf(game.recorder.Samples());
      const std::vector<double> started = RaceStarts(game.out);
      const std::vector<double> muted = MilestoneTimes(game.out, QStringLiteral("muted"));
      const std::vector<double> unmuted = MilestoneTimes(game.out, QStringLiteral("unmuted"));
      QCOMPARE(static_cast<int>(muted.size()), kMutedRaces);
      QCOMPARE(static_cast<int>(unmuted.size()), kMutedRaces);
      QCOMPARE(static_cast<int>(races.size()), kMutedRaces);
      qInfo().noquote() << game.Name();
      for (std::size_t i = 0; i < races.size(); ++i) {
        const RaceSound& race = races[i];
        const QString name = QStringLiteral("%1, race %2").arg(game.Name()).arg(i + 1);
        if (!race.fanfareWhole || race.loopStart < 0) {
          faults << name + QStringLiteral(": no whole fanfare and hoof-beats to mute");
          continue;
        }
        // Each press as far into the race's clock as the recording is into
        // its hoof-beats.
        const double muteAt = muted[i] - started[i];
        const double unmuteAt = unmuted[i] - started[i];
        const std::int64_t next = i + 1 < races.size() ? races[i + 1].fanfareStart : std::ssize(r);
        const std::optional<std::int64_t> back = LoopResumes(r, race, hoofBeats_, next);
        const double backAt = back ? Ms(*back - race.loopStart) : -1;
        qInfo().noquote() << QStringLiteral(
                                 "  race %1: muted at %2 ms, heard until %3-%4 ms; unmuted at "
                                 "%5 ms, heard again at %6 ms")
                                 .arg(i + 1)
                                 .arg(muteAt, 0, 'f', 0)
                                 .arg(race.stoppedAfterMs, 0, 'f', 1)
                                 .arg(race.stoppedByMs, 0, 'f', 1)
                                 .arg(unmuteAt, 0, 'f', 0)
                                 .arg(backAt, 0, 'f', 1);
        if (race.longestDropoutMs > galop::test::kLongestDropoutMs)
          faults << name + QStringLiteral(": a dropout before the mute");
        if (race.stoppedByMs < muteAt - kMuteWithinMs)
          faults << name + QStringLiteral(": the hoof-beats stop before M");
        if (race.stoppedAfterMs > muteAt + kMuteWithinMs)
          faults << name + QStringLiteral(": the hoof-beats go on after M");
        if (!back)
          faults << name + QStringLiteral(": the hoof-beats never come back");
        else if (backAt < unmuteAt - kMuteWithinMs || backAt > unmuteAt + kMuteWithinMs)
          faults << name + QStringLiteral(": the hoof-beats come back %1 ms after M, not within %2")
                               .arg(backAt - unmuteAt, 0, 'f', 0)
                               .arg(kMuteWithinMs);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
  }

 private:
  // `races` played to the end on both recorder latencies at once, each on
  // its own server, to halve the wall time.
  void PlayOnBoth(RecordedGame (&games)[2], int races, const QProcessEnvironment& more = {}) {
    QCOMPARE(games[0].Start(races, 0, more), QString());
    QCOMPARE(games[1].Start(races, 20, more), QString());
    QTRY_VERIFY_WITH_TIMEOUT(games[0].Over() && games[1].Over(), kGameLimitMs);
    for (RecordedGame& game : games) {
      QCOMPARE(game.Finish(), QString());
      QVERIFY2(!game.err.contains(QStringLiteral("galop.sound")), qPrintable(game.err));
    }
  }

  std::vector<RaceSound> Heard(const RecordedGame& game) const {
    return FindRaces(SamplesOf(game.recorder.Samples()), fanfare_, hoofBeats_);
  }

  Samples fanfare_;
  Samples hoofBeats_;
};

QTEST_GUILESS_MAIN(ProgramSoundTest)
#include "tst_program_sound.moc"
