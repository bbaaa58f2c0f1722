#pragma once

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "SoundClip.h"
#include "SoundRecording.h"
#include "SoundServer.h"

namespace galop::test {

// One of the game's two sounds as the recording holds it: its first
// channel, the files being the same on both.
inline Samples GameSound(const char* name) {
  const SoundClip clip =
      ReadSoundClip(QDir(qEnvironmentVariable("GALOP_SOURCE_DIR"))
                        .filePath(QStringLiteral("assets/sounds/%1").arg(QLatin1String(name))));
  Samples mono;
  for (std::size_t i = 0; i < clip.samples.size(); i += static_cast<std::size_t>(clip.channels))
    mono.push_back(clip.samples[i]);
  return mono;
}

// The real program playing on a sound server of its own, in a folder of its
// own, and the server's output recorded; each part started on its own, so a
// test can kill and start the server between them.
struct RecordedGame {
  QTemporaryDir dir;
  std::unique_ptr<SoundServer> server;
  Recorder recorder;
  QProcess game;
  int latencyMs = 0;
  QString out;  // what the game has printed so far
  QString err;

  // Each returns an empty string, or what went wrong.
  QString StartServer() {
    if (!dir.isValid()) return QStringLiteral("no temporary folder");
    server = std::make_unique<SoundServer>(dir.path());
    return server->Start();
  }
  QString StartRecorder(int recorderLatencyMs, const QString& file = QStringLiteral("sink.raw")) {
    latencyMs = recorderLatencyMs;
    return recorder.Start(*server, dir.filePath(file), latencyMs);
  }
  // `races` played by autoplay, with `more` in its environment.
  QString StartGame(int races, int seed, const QProcessEnvironment& more = {}) {
    QProcessEnvironment env = server->Environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(races));
    env.insert(more);
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(dir.path());
    game.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--seed"), QString::number(seed)});
    return game.waitForStarted(30000) ? QString() : QStringLiteral("the game did not start");
  }
  // All three, the recorder ready before the game plays.
  QString Start(int races, int recorderLatencyMs, const QProcessEnvironment& more = {}) {
    if (QString why = StartServer(); !why.isEmpty()) return why;
    if (QString why = StartRecorder(recorderLatencyMs); !why.isEmpty()) return why;
    return StartGame(races, 7, more);
  }

  // Takes in what the game printed; true once `text` is among it.
  bool Printed(const QString& text) {
    out += QString::fromUtf8(game.readAllStandardOutput());
    err += QString::fromUtf8(game.readAllStandardError());
    return out.contains(text) || err.contains(text);
  }
  bool Over() const { return game.state() == QProcess::NotRunning; }
  // Once the game is over: the recording stopped and all it printed taken
  // in; an empty string when it ended well, or what it said.
  QString Finish() {
    recorder.Stop();
    Printed({});
    if (game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0) return {};
    return QStringLiteral("the game failed: ") + err;
  }
  QString Name() const {
    return latencyMs > 0 ? QStringLiteral("recorder at %1 ms").arg(latencyMs)
                         : QStringLiteral("recorder at its default latency");
  }
};

// The clock time of each milestone "race N <what> at T ms" the game printed,
// in race order; `what` is a regular expression.
inline std::vector<double> MilestoneTimes(const QString& out, const QString& what) {
  const QRegularExpression line(QStringLiteral(R"(^race \d+ (?:%1) at (\d+) ms$)").arg(what),
                                QRegularExpression::MultilineOption);
  std::vector<double> times;
  for (auto it = line.globalMatch(out); it.hasNext();)
    times.push_back(it.next().captured(1).toDouble());
  return times;
}

// When each race's clock started, as the program ran it: the fanfare has
// been heard to its end then.
inline std::vector<double> RaceStarts(const QString& out) {
  return MilestoneTimes(out, QStringLiteral(R"(started after \d+ ms)"));
}

// Each race's clock from its start to its end tick: the end tick lies that
// long after the fanfare's end in the recording.
inline std::vector<double> RaceClocks(const QString& out) {
  const std::vector<double> started = RaceStarts(out);
  const std::vector<double> settled = MilestoneTimes(out, QStringLiteral("settled"));
  std::vector<double> clocks;
  for (std::size_t i = 0; i < started.size() && i < settled.size(); ++i)
    clocks.push_back(settled[i] - started[i]);
  return clocks;
}

}  // namespace galop::test
