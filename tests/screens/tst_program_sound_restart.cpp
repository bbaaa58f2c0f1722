// SPDX-License-Identifier: MIT
#include <QtTest>

#include "RecordedGame.h"

using galop::test::Describe;
using galop::test::DescribeUnderflows;
using galop::test::Fault;
using galop::test::FindRaces;
using galop::test::GameSound;
using galop::test::HoleFromUnderflows;
using galop::test::MissingSoundPrograms;
using galop::test::RaceSound;
using galop::test::RecordedGame;
using galop::test::SamplesOf;
using galop::test::UnderflowsPerRace;

namespace {

constexpr int kLimitMs = 10 * 60 * 1000;

}  // namespace

// The sound server dies in the middle of a race and comes back: the game
// plays on at its pace, says once that the sound is gone and once that it
// is back, and the races after that sound as they should.
class ProgramSoundRestartTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (const QString missing = MissingSoundPrograms(); !missing.isEmpty())
      QSKIP(qPrintable(QStringLiteral("no sound server to record: missing ") + missing));
  }

  void theServerDiesMidRaceAndComesBack() {
    RecordedGame game;
    QCOMPARE(game.StartServer(), QString());
    QCOMPARE(game.StartGame(3, 11), QString());

    // Killed while the first race's hoof-beats play.
    QTRY_VERIFY_WITH_TIMEOUT(game.Printed(QStringLiteral("race 1 started")), kLimitMs);
    game.server->Kill();
    QTRY_VERIFY_WITH_TIMEOUT(game.Printed(QStringLiteral("audio output was lost")), kLimitMs);
    QCOMPARE(game.server->Start(), QString());
    QCOMPARE(game.StartRecorder(0, QStringLiteral("after.raw")), QString());
    QTRY_VERIFY_WITH_TIMEOUT(game.Over(), kLimitMs);
    QCOMPARE(game.Finish(), QString());

    QVERIFY2(game.out.contains(QStringLiteral("race 3 settled")), qPrintable(game.out));
    QCOMPARE(game.err.count(QStringLiteral("audio output was lost")), 1);
    QCOMPARE(game.err.count(QStringLiteral("audio output is back")), 1);

    // The races after the server came back, as the first races of a game.
    const std::vector<RaceSound> races =
        FindRaces(SamplesOf(game.recorders.front()->Samples()), GameSound("trumpet.wav"),
                  GameSound("hizume.wav"));
    // Recorded from the second race on.
    const auto underflows = UnderflowsPerRace(game.out, game.err, 3);
    QStringList faults;
    for (std::size_t i = 0; i < races.size(); ++i) {
      const std::vector<galop::test::Underflow> dry =
          i + 1 < underflows.size() ? underflows[i + 1] : std::vector<galop::test::Underflow>{};
      // With one recorder, only the game's account of its stream can tell
      // who made a hole: one in a race whose stream stayed full is reported.
      const galop::test::Hole hole = HoleFromUnderflows(dry);
      const bool holeHeard = races[i].longestDropoutMs > galop::test::kLongestDropoutMs;
      qInfo().noquote() << QStringLiteral("race %1 after the restart: ").arg(i + 1) +
                               Describe(races[i]) + QStringLiteral("; ") + DescribeUnderflows(dry) +
                               (holeHeard && !hole.why.isEmpty()
                                    ? QStringLiteral("; the hole: ") + hole.why
                                    : QString());
      if (holeHeard && hole.maker != galop::test::HoleMaker::kNone)
        faults << hole.why;
      else if (const QString fault = Fault(races[i], galop::test::kEndTickMs, false);
               !fault.isEmpty())
        faults << fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(races.size(), std::size_t{2});
  }
};

QTEST_GUILESS_MAIN(ProgramSoundRestartTest)
#include "tst_program_sound_restart.moc"
