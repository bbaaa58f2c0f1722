// SPDX-License-Identifier: MIT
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
#include "TipShown.h"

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
// own, and the server's output recorded by one recorder or more; each part
// started on its own, so a test can kill and start the server between them.
struct RecordedGame {
  QTemporaryDir dir;
  ServerKind kind = ServerKind::PulseAudio;
  std::unique_ptr<SoundServer> server;
  std::vector<std::unique_ptr<Recorder>> recorders;
  QProcess game;
  QString out;  // what the game has printed so far
  QString err;

  // Each returns an empty string, or what went wrong.
  QString StartServer() {
    if (!dir.isValid()) return QStringLiteral("no temporary folder");
    server = std::make_unique<SoundServer>(dir.path(), kind);
    return server->Start();
  }
  // One more recorder, at `latencyMs` (0: its default).
  QString StartRecorder(int latencyMs, const QString& file = {},
                        Recorder::Client client = Recorder::Client::Parec) {
    recorders.push_back(std::make_unique<Recorder>(latencyMs, client));
    const QString name =
        !file.isEmpty() ? file
        : client == Recorder::Client::PwRecord
            ? QStringLiteral("sink-pw-%1-%2.wav").arg(latencyMs).arg(recorders.size())
            : QStringLiteral("sink-%1-%2.raw").arg(latencyMs).arg(recorders.size());
    return recorders.back()->Start(*server, dir.filePath(name));
  }
  // `races` played by autoplay, with `more` in its environment.
  QString StartGame(int races, int seed, const QProcessEnvironment& more = {}) {
    QProcessEnvironment env = server->Environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(races));
    // Nothing beside the panel: the first start's tip was seen.
    MarkFirstStartTipShown(env.value(QStringLiteral("XDG_CONFIG_HOME")));
    // The game's own account of its stream (each underflow), its debug
    // lines told from its warnings.
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("galop.sound.debug=true"));
    env.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
               QStringLiteral("%{if-debug}debug %{endif}%{if-category}%{category}: "
                              "%{endif}%{message}"));
    env.insert(more);
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(dir.path());
    game.start(QStringLiteral(GALOP_PROGRAM), {QStringLiteral("--seed"), QString::number(seed)});
    return game.waitForStarted(30000) ? QString() : QStringLiteral("the game did not start");
  }
  // All three, the recorders (one at each of `latencies`, and on PipeWire,
  // where `pipeWireOwn`, one more through its own client) ready before the
  // game plays.
  QString Start(int races, const std::vector<int>& latencies, const QProcessEnvironment& more = {},
                bool pipeWireOwn = false) {
    if (QString why = StartServer(); !why.isEmpty()) return why;
    for (const int latency : latencies)
      if (QString why = StartRecorder(latency); !why.isEmpty()) return why;
    if (pipeWireOwn && kind == ServerKind::PipeWire)
      if (QString why = StartRecorder(0, {}, Recorder::Client::PwRecord); !why.isEmpty())
        return why;
    return StartGame(races, 7, more);
  }

  // Takes in what the game printed; true once `text` is among it.
  bool Printed(const QString& text) {
    out += QString::fromUtf8(game.readAllStandardOutput());
    err += QString::fromUtf8(game.readAllStandardError());
    return out.contains(text) || err.contains(text);
  }
  // The sound's warnings the game gave, without its debug lines.
  QStringList SoundWarnings() const {
    QStringList warnings;
    for (const QString& line : err.split(u'\n'))
      if (line.contains(QStringLiteral("galop.sound")) &&
          !line.startsWith(QStringLiteral("debug ")))
        warnings << line;
    return warnings;
  }
  bool Over() const { return game.state() == QProcess::NotRunning; }
  // Once the game is over: the recordings stopped and all it printed taken
  // in; an empty string when it ended well, or what it said.
  QString Finish() {
    for (auto& recorder : recorders) recorder->Stop();
    Printed({});
    if (game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0) return {};
    return QStringLiteral("the game failed: ") + err;
  }
  QString Name(const Recorder& recorder) const {
    const QString through = recorder.Through() == Recorder::Client::PwRecord
                                ? QStringLiteral("PipeWire's own recorder")
                                : QStringLiteral("recorder");
    return NameOf(kind) + QStringLiteral(", ") + through +
           (recorder.LatencyMs() > 0 ? QStringLiteral(" at %1 ms").arg(recorder.LatencyMs())
                                     : QStringLiteral(" at its default latency"));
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

// How long each race's clock waited after its start was clicked, and when
// the click came (on the milestones' clock), in race order.
struct RaceStart {
  double wait = 0;
  double clicked = 0;
};
inline std::vector<RaceStart> RaceStartWaits(const QString& out) {
  const QRegularExpression line(QStringLiteral(R"(^race \d+ started after (\d+) ms at (\d+) ms$)"),
                                QRegularExpression::MultilineOption);
  std::vector<RaceStart> starts;
  for (auto it = line.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const double wait = m.captured(1).toDouble();
    starts.push_back({wait, m.captured(2).toDouble() - wait});
  }
  return starts;
}

// One time the game's stream ran dry, as the game said on its debug line:
// when, from the race's click, when the game had last fed the stream and
// what it held then, and the longest its feed thread had been away from the
// server before.
struct Underflow {
  double afterClickMs = 0;
  double fedBeforeMs = 0;
  double heldMs = 0;
  double awayMs = 0;
};

// When the game's stream ran dry in each of `races` races, as the game said
// on its debug lines: each race from its click to the next's, the first from
// the game's start, the last to its end.
inline std::vector<std::vector<Underflow>> UnderflowsPerRace(const QString& out, const QString& err,
                                                             int races) {
  const QRegularExpression line(QStringLiteral(
      R"(underflow \d+ of the stream at (\d+) ms; fed (\d+) ms before, holding (-?\d+) ms; )"
      R"(the feed thread away up to (\d+) ms)"));
  const std::vector<RaceStart> starts = RaceStartWaits(out);
  std::vector<std::vector<Underflow>> underflows(static_cast<std::size_t>(std::max(races, 1)));
  for (auto it = line.globalMatch(err); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const double at = m.captured(1).toDouble();
    std::size_t race = 0;
    while (race + 1 < underflows.size() && race + 1 < starts.size() &&
           at >= starts[race + 1].clicked)
      ++race;
    underflows[race].push_back({race < starts.size() ? at - starts[race].clicked : at,
                                m.captured(2).toDouble(), m.captured(3).toDouble(),
                                m.captured(4).toDouble()});
  }
  return underflows;
}

// Where in a race its stream ran dry, for its line.
inline QString DescribeUnderflows(const std::vector<Underflow>& underflows) {
  QStringList at;
  for (const Underflow& u : underflows)
    at << QStringLiteral("%1 (fed %2 ms before, holding %3 ms, its thread away up to %4 ms)")
              .arg(u.afterClickMs, 0, 'f', 0)
              .arg(u.fedBeforeMs, 0, 'f', 0)
              .arg(u.heldMs, 0, 'f', 0)
              .arg(u.awayMs, 0, 'f', 0);
  return underflows.empty() ? QStringLiteral("no underflow")
                            : QStringLiteral("underflows %1 ms after the click")
                                  .arg(at.join(QStringLiteral(", ")));
}

// Who made a hole heard in a race, from the evidence of the game's own
// account of its stream and of the server's other recorders.
enum class HoleMaker {
  kNone,      // nothing wrong
  kGame,      // the game's feed thread left its stream to run dry
  kServer,    // the server let the stream run dry, or played a hole
  kRecorder,  // this recorder lost it: another heard the race right
};

struct Hole {
  HoleMaker maker = HoleMaker::kNone;
  QString why;
};

// A race's stream ran dry (`underflows`, as the game said): the game's when
// its feed thread had been away from the server for as long as the stream
// held, the server's when the thread was there to answer and the server did
// not come for the sound the stream had.
inline Hole HoleFromUnderflows(const std::vector<Underflow>& underflows) {
  for (const Underflow& u : underflows)
    if (u.awayMs >= u.heldMs)
      return {HoleMaker::kGame,
              QStringLiteral("the game's stream ran dry: its feed thread was away %1 ms while "
                             "the stream held %2 ms")
                  .arg(u.awayMs, 0, 'f', 0)
                  .arg(u.heldMs, 0, 'f', 0)};
  if (underflows.empty()) return {};
  const Underflow& u = underflows.front();
  return {HoleMaker::kServer,
          QStringLiteral("the server let the game's stream run dry while it held %1 ms and the "
                         "feed thread was away at most %2 ms")
              .arg(u.heldMs, 0, 'f', 0)
              .arg(u.awayMs, 0, 'f', 0)};
}

// What is wrong with one race as a server's recorders heard it, all at
// once (`faults`, one for each recorder, empty where it heard the race
// right), in a race where the game said its stream ran dry `underflows`
// and where any recorder heard a `hole`. A recorder's own loss is proved
// only by another recorder that heard the same race right; where every
// recorder heard it wrong, the game's account of its stream tells whether
// the game or the server made the hole.
inline Hole JudgeRace(const QStringList& names, const QStringList& faults,
                      const std::vector<Underflow>& underflows, bool hole) {
  qsizetype right = -1;
  for (qsizetype i = 0; i < faults.size() && right < 0; ++i)
    if (faults[i].isEmpty()) right = i;
  QStringList wrong;
  for (qsizetype i = 0; i < faults.size(); ++i)
    if (!faults[i].isEmpty()) wrong << names[i] + QStringLiteral(": ") + faults[i];
  if (wrong.isEmpty()) return {};
  // Heard right by one, the race was played right, whatever the stream did.
  if (right >= 0)
    return {HoleMaker::kRecorder,
            QStringLiteral("the recorder's own loss (%1), while %2 heard it right")
                .arg(wrong.join(QStringLiteral("; ")), names[right])};
  if (hole)
    if (Hole dry = HoleFromUnderflows(underflows); dry.maker != HoleMaker::kNone) return dry;
  // Every recorder heard it so, and so did the player: with a hole, while
  // the game's stream held sound, it was the server's.
  return {HoleMaker::kServer,
          (hole ? QStringLiteral("the server played a hole while the game's stream held sound, "
                                 "as every recorder heard: ")
                : QStringLiteral("every recorder heard it so: ")) +
              wrong.join(QStringLiteral("; "))};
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
