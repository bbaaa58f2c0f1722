#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "SoundClip.h"
#include "SoundRecording.h"
#include "SoundServer.h"

using galop::test::Describe;
using galop::test::Fault;
using galop::test::FindRaces;
using galop::test::MissingSoundPrograms;
using galop::test::RaceSound;
using galop::test::Recorder;
using galop::test::Samples;
using galop::test::SamplesOf;
using galop::test::SoundServer;

namespace {

constexpr int kLimitMs = 10 * 60 * 1000;

Samples GameSound(const char* name) {
  const galop::SoundClip clip = galop::ReadSoundClip(
      QDir(qEnvironmentVariable("GALOP_SOURCE_DIR"))
          .filePath(QStringLiteral("assets/sounds/%1").arg(QLatin1String(name))));
  Samples mono;
  for (std::size_t i = 0; i < clip.samples.size(); i += static_cast<std::size_t>(clip.channels))
    mono.push_back(clip.samples[i]);
  return mono;
}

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
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SoundServer server(dir.path());
    QCOMPARE(server.Start(), QString());

    QProcess game;
    QProcessEnvironment env = server.Environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QStringLiteral("3"));
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(dir.path());
    QString out;
    QString err;
    const auto read = [&] {
      out += QString::fromUtf8(game.readAllStandardOutput());
      err += QString::fromUtf8(game.readAllStandardError());
    };
    game.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--seed"), QStringLiteral("11")});
    QVERIFY(game.waitForStarted(30000));

    // Killed while the first race's hoof-beats play.
    QTRY_VERIFY_WITH_TIMEOUT((read(), out.contains(QStringLiteral("race 1 started"))), kLimitMs);
    server.Kill();
    QTRY_VERIFY_WITH_TIMEOUT((read(), err.contains(QStringLiteral("audio output was lost"))),
                             kLimitMs);
    QCOMPARE(server.Start(), QString());
    Recorder recorder;
    QCOMPARE(recorder.Start(server, dir.filePath(QStringLiteral("after.raw")), 0), QString());
    QTRY_VERIFY_WITH_TIMEOUT(game.state() == QProcess::NotRunning, kLimitMs);
    read();
    recorder.Stop();

    QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0, qPrintable(err));
    QVERIFY2(out.contains(QStringLiteral("race 3 settled")), qPrintable(out));
    QCOMPARE(err.count(QStringLiteral("audio output was lost")), 1);
    QCOMPARE(err.count(QStringLiteral("audio output is back")), 1);

    // The races after the server came back, as the first races of a game.
    const std::vector<RaceSound> races =
        FindRaces(SamplesOf(recorder.Samples()), GameSound("trumpet.wav"), GameSound("hizume.wav"));
    QStringList faults;
    for (std::size_t i = 0; i < races.size(); ++i) {
      qInfo().noquote() << QStringLiteral("race %1 after the restart: ").arg(i + 1) +
                               Describe(races[i]);
      if (const QString fault = Fault(races[i]); !fault.isEmpty()) faults << fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QCOMPARE(races.size(), std::size_t{2});
  }
};

QTEST_GUILESS_MAIN(ProgramSoundRestartTest)
#include "tst_program_sound_restart.moc"
