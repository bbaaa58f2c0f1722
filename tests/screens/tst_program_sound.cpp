#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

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

constexpr int kRaces = 8;
constexpr int kGameLimitMs = 15 * 60 * 1000;

Samples GameSound(const char* name) {
  const galop::SoundClip clip = galop::ReadSoundClip(
      QDir(qEnvironmentVariable("GALOP_SOURCE_DIR"))
          .filePath(QStringLiteral("assets/sounds/%1").arg(QLatin1String(name))));
  Samples mono;
  for (std::size_t i = 0; i < clip.samples.size(); i += static_cast<std::size_t>(clip.channels))
    mono.push_back(clip.samples[i]);
  return mono;
}

// One game of the real program on its own sound server, recorded.
struct RecordedGame {
  QTemporaryDir dir;
  std::unique_ptr<SoundServer> server;
  Recorder recorder;
  QProcess game;
  int latencyMs = 0;

  QString Start(int races, int recorderLatencyMs) {
    latencyMs = recorderLatencyMs;
    if (!dir.isValid()) return QStringLiteral("no temporary folder");
    server = std::make_unique<SoundServer>(dir.path());
    if (QString why = server->Start(); !why.isEmpty()) return why;
    if (QString why = recorder.Start(*server, dir.filePath(QStringLiteral("sink.raw")), latencyMs);
        !why.isEmpty())
      return why;
    QProcessEnvironment env = server->Environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(races));
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(dir.path());
    game.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--seed"), QStringLiteral("7")});
    return game.waitForStarted(30000) ? QString() : QStringLiteral("the game did not start");
  }

  bool Over() const { return game.state() == QProcess::NotRunning; }
  QString Name() const {
    return latencyMs > 0 ? QStringLiteral("recorder at %1 ms").arg(latencyMs)
                         : QStringLiteral("recorder at its default latency");
  }
};

// Each race's clock from its start to its end tick, as the program ran it:
// the end tick lies that long after the fanfare's end in the recording.
std::vector<double> RaceClocks(const QString& milestones) {
  static const QRegularExpression line(
      QStringLiteral(R"(^race (\d+) (?:started after \d+ ms|settled) at (\d+) ms$)"),
      QRegularExpression::MultilineOption);
  std::vector<double> started;
  std::vector<double> clocks;
  for (auto it = line.globalMatch(milestones); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const double at = m.captured(2).toDouble();
    if (m.captured(0).contains(QLatin1String("started")))
      started.push_back(at);
    else if (started.size() == clocks.size() + 1)
      clocks.push_back(at - started.back());
  }
  return clocks;
}

}  // namespace

// The real program on a real sound server of the test's own, its null sink
// recorded sample by sample while eight races run in a row: every race
// sounds as the first, whatever the recorder's latency.
class ProgramSoundTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (const QString missing = MissingSoundPrograms(); !missing.isEmpty())
      QSKIP(qPrintable(QStringLiteral("no sound server to record: missing ") + missing));
  }

  // Both recorder latencies at once, each on its own server, to halve the
  // wall time.
  void eightRacesInARowSoundAlike() {
    RecordedGame games[2];
    QCOMPARE(games[0].Start(kRaces, 0), QString());
    QCOMPARE(games[1].Start(kRaces, 20), QString());
    QTRY_VERIFY_WITH_TIMEOUT(games[0].Over() && games[1].Over(), kGameLimitMs);

    const Samples fanfare = GameSound("trumpet.wav");
    const Samples hoofBeats = GameSound("hizume.wav");
    QVERIFY(!fanfare.empty() && !hoofBeats.empty());
    QStringList faults;
    for (RecordedGame& game : games) {
      game.recorder.Stop();
      const QString out = QString::fromUtf8(game.game.readAllStandardOutput());
      const QString err = QString::fromUtf8(game.game.readAllStandardError());
      QVERIFY2(game.game.exitStatus() == QProcess::NormalExit && game.game.exitCode() == 0,
               qPrintable(err));
      QVERIFY2(out.contains(QStringLiteral("race %1 settled").arg(kRaces)), qPrintable(out));
      QVERIFY2(!err.contains(QStringLiteral("galop.sound")), qPrintable(err));

      const std::vector<RaceSound> races =
          FindRaces(SamplesOf(game.recorder.Samples()), fanfare, hoofBeats);
      const std::vector<double> clocks = RaceClocks(out);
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
};

QTEST_GUILESS_MAIN(ProgramSoundTest)
#include "tst_program_sound.moc"
