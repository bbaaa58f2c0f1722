// SPDX-License-Identifier: MIT
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "MissingPrograms.h"

namespace galop::test {

// Which desktop sound server a test runs: PulseAudio itself, or PipeWire
// answering PulseAudio's clients through pipewire-pulse, as Debian's, Fedora's
// and Ubuntu's desktops do by default.
enum class ServerKind { PulseAudio, PipeWire };

inline QString NameOf(ServerKind kind) {
  return kind == ServerKind::PipeWire ? QStringLiteral("PipeWire") : QStringLiteral("PulseAudio");
}

// The programs a real sound server of `kind` needs, or what is missing,
// which Debian package brings it and why the setup left it out; empty when
// all are there.
inline QString MissingSoundPrograms(ServerKind kind = ServerKind::PulseAudio) {
  std::vector<std::pair<const char*, const char*>> needed{{"pactl", "pulseaudio-utils"},
                                                          {"parec", "pulseaudio-utils"}};
  if (kind == ServerKind::PulseAudio) {
    needed.emplace_back("pulseaudio", "pulseaudio");
  } else {
    needed.emplace_back("pipewire", "pipewire-bin");
    needed.emplace_back("pw-record", "pipewire-bin");
    needed.emplace_back("pipewire-pulse", "pipewire-pulse");
    needed.emplace_back("wireplumber", "wireplumber");
    needed.emplace_back("dbus-daemon", "dbus-daemon");
  }
  return MissingPrograms(needed);
}

// A sound server of the test's own, in a private runtime folder under
// `root`, with one null sink, the default, whose monitor can be recorded.
// No user session is needed: PipeWire's session manager gets a session bus
// of its own. Each runs as on a desktop, at realtime priority where the
// machine allows it. It can be killed and started again on the same folder,
// as a crashed server comes back.
class SoundServer {
 public:
  static constexpr const char* kSink = "galop_test";

  // `outputLagMs` above 0 (PipeWire only): the sink's output lags that much
  // behind what the server has taken from its streams, as a Bluetooth
  // sink's does, and the server tells its clients so; the recorder still
  // hears the sink as the server takes the sound.
  SoundServer(const QString& root, ServerKind kind, int outputLagMs = 0)
      : root_(root), kind_(kind), outputLagMs_(outputLagMs) {
    QDir(root_).mkpath(QStringLiteral("runtime"));
    QDir(root_).mkpath(QStringLiteral("home"));
    QFile::setPermissions(Runtime(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  ~SoundServer() { Kill(); }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  ServerKind Kind() const { return kind_; }

  // An empty string, or what went wrong.
  QString Start() {
    if (QString why = kind_ == ServerKind::PipeWire ? StartPipeWire() : StartPulseAudio();
        !why.isEmpty())
      return why;
    // The sink is there once the server (or its session manager) made it.
    const QDeadlineTimer deadline(60000);
    while (Control({QStringLiteral("set-default-sink"), QString::fromLatin1(kSink)}) != 0 ||
           !DefaultSinkIsOurs()) {
      if (deadline.hasExpired()) return NameOf(kind_) + QStringLiteral(" has no null sink");
      QTest::qWait(100);
    }
    return {};
  }

  // Gone at once, as a crash.
  void Kill() {
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
      QProcess& process = **it;
      if (process.state() == QProcess::NotRunning) continue;
      process.kill();
      process.waitForFinished(30000);
    }
    processes_.clear();
  }

  // What a client of this server runs with.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), Runtime() + QStringLiteral("/pulse"));
    env.insert(QStringLiteral("PULSE_SERVER"),
               QStringLiteral("unix:") + Runtime() + QStringLiteral("/pulse/native"));
    env.insert(QStringLiteral("HOME"), Home());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), Home());
    env.insert(QStringLiteral("XDG_DATA_HOME"), Home());
    env.insert(QStringLiteral("XDG_STATE_HOME"), Home());
    env.remove(QStringLiteral("PULSE_SINK"));
    env.remove(QStringLiteral("PIPEWIRE_REMOTE"));
    env.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), Runtime());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + Bus());
    return env;
  }

  int Control(const QStringList& args) const {
    QProcess pactl;
    pactl.setProcessEnvironment(Environment());
    pactl.start(QStringLiteral("pactl"), args);
    if (!pactl.waitForFinished(30000)) {
      pactl.kill();
      pactl.waitForFinished();
      return -1;
    }
    return pactl.exitStatus() == QProcess::NormalExit ? pactl.exitCode() : -1;
  }

 private:
  QString Runtime() const { return QDir(root_).filePath(QStringLiteral("runtime")); }
  QString Home() const { return QDir(root_).filePath(QStringLiteral("home")); }
  QString Bus() const { return Runtime() + QStringLiteral("/bus"); }
  QString Log() const { return QDir(root_).filePath(QStringLiteral("server.log")); }

  // One of the server's programs, its output kept in the server's log.
  QProcess& Launch(const QString& program, const QStringList& args) {
    processes_.push_back(std::make_unique<QProcess>());
    QProcess& process = *processes_.back();
    process.setProcessEnvironment(Environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(Log(), QIODevice::Append);
    process.start(program, args);
    return process;
  }

  // Answers once the server takes connections; an empty string, or what
  // went wrong.
  QString AwaitConnections(const QProcess& server) const {
    const QDeadlineTimer deadline(60000);
    while (Control({QStringLiteral("info")}) != 0) {
      if (deadline.hasExpired() || server.state() == QProcess::NotRunning)
        return QStringLiteral("%1 took no connections (see %2)").arg(NameOf(kind_), Log());
      QTest::qWait(100);
    }
    return {};
  }

  bool DefaultSinkIsOurs() const {
    QProcess pactl;
    pactl.setProcessEnvironment(Environment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-default-sink")});
    if (!pactl.waitForFinished(30000)) return false;
    return pactl.readAllStandardOutput().trimmed() == kSink;
  }

  QString StartPulseAudio() {
    QProcess& server =
        Launch(QStringLiteral("pulseaudio"),
               {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                QStringLiteral("--realtime=yes"), QStringLiteral("--high-priority=yes"),
                QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                QStringLiteral("--load=module-null-sink sink_name=%1").arg(kSink),
                QStringLiteral("--load=module-native-protocol-unix")});
    if (!server.waitForStarted(30000)) return QStringLiteral("pulseaudio did not start");
    return AwaitConnections(server);
  }

  // PipeWire as a desktop runs it: the graph, its session manager on a
  // session bus, and the PulseAudio server that games talk to. The graph
  // runs at 44.1 kHz, driven by PipeWire's own timer, with the null sink.
  QString StartPipeWire() {
    if (QString why = WritePipeWireConfig(); !why.isEmpty()) return why;
    QFile::remove(Bus());
    QProcess& bus = Launch(QStringLiteral("dbus-daemon"),
                           {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--address=unix:path=") + Bus()});
    if (!bus.waitForStarted(30000)) return QStringLiteral("dbus-daemon did not start");
    const QDeadlineTimer busUp(60000);
    while (!QFileInfo::exists(Bus())) {
      if (busUp.hasExpired() || bus.state() == QProcess::NotRunning)
        return QStringLiteral("dbus-daemon made no bus (see %1)").arg(Log());
      QTest::qWait(50);
    }
    for (const char* program : {"pipewire", "wireplumber", "pipewire-pulse"})
      if (!Launch(QString::fromLatin1(program), {}).waitForStarted(30000))
        return QStringLiteral("%1 did not start").arg(QLatin1String(program));
    return AwaitConnections(*processes_.back());
  }

  QString WritePipeWireConfig() const {
    const QString folder = Home() + QStringLiteral("/pipewire/pipewire.conf.d");
    QFile file(folder + QStringLiteral("/galop-test.conf"));
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return QStringLiteral("cannot write PipeWire's settings in %1").arg(folder);
    // A lagging output is ALSA's null device, with the lag as the node's
    // latency offset. That device takes whatever it is given at once, so as
    // the graph's driver it would run the graph ever faster (a tenth faster
    // than the wall clock after 20 s, half again as fast after 40 s): it
    // follows a timer of the test's own instead, in its group, and keeps
    // the game's samples as they are rather than matching its rate.
    const QByteArray lagging = outputLagMs_ <= 0 ? QByteArray() : QByteArray(R"(
    { factory = spa-node-factory
        args = {
            factory.name = support.node.driver
            node.name = galop_test_clock
            node.group = galop.test
            priority.driver = 30000
        }
    })");
    const QByteArray sink = outputLagMs_ <= 0
                                ? QByteArray("support.null-audio-sink")
                                : QByteArray(
                                      "api.alsa.pcm.sink\n"
                                      "            api.alsa.path = \"null\"\n"
                                      "            audio.channels = 2\n"
                                      "            node.group = galop.test\n"
                                      "            priority.driver = 1\n"
                                      "            resample.disable = true\n"
                                      "            latency.internal.ns = ") +
                                      QByteArray::number(outputLagMs_ * qint64{1000000});
    file.write(R"(context.properties = {
    default.clock.rate = 44100
    default.clock.allowed-rates = [ 44100 ]
}
context.objects = [)" +
               lagging + R"(
    { factory = adapter
        args = {
            factory.name = )" +
               sink + R"(
            node.name = galop_test
            media.class = Audio/Sink
            object.linger = true
            audio.position = [ FL FR ]
            audio.rate = 44100
        }
    }
]
)");
    return {};
  }

  QString root_;
  ServerKind kind_;
  int outputLagMs_;
  std::vector<std::unique_ptr<QProcess>> processes_;
};

// A recorder of the null sink's monitor, into a file of 16-bit stereo samples
// at 44.1 kHz, of which the first channel is read: asked for one channel,
// PipeWire mixes the two (scaled), and the recording would no longer hold
// the game's samples as they are. `parec` reads it through the PulseAudio
// protocol, as the game's stream comes in: on PipeWire, through
// pipewire-pulse. `pw-record` reads it through PipeWire's own client, on the
// graph's side of pipewire-pulse: where it heard sound that the parec
// recorders lost, pipewire-pulse lost it on its way to them, and the player
// heard it. `latencyMs` 0 leaves it at its default latency.
class Recorder {
 public:
  enum class Client { Parec, PwRecord };

  explicit Recorder(int latencyMs, Client client = Client::Parec)
      : latencyMs_(latencyMs), client_(client) {}
  ~Recorder() { Stop(); }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  int LatencyMs() const { return latencyMs_; }
  Client Through() const { return client_; }

  // An empty string, or what went wrong. Returns once samples arrive.
  QString Start(const SoundServer& server, const QString& file) {
    file_ = file;
    const QString sink = QString::fromLatin1(SoundServer::kSink);
    QString program;
    QStringList args;
    if (client_ == Client::PwRecord) {
      // A WAVE file: the one format every pw-record writes. At normal
      // priority, with every core busy, it lost stretches of a race that
      // both parec recorders kept: it runs at realtime priority, as the
      // servers' own threads do, where the machine allows it.
      program = QStringLiteral("pw-record");
      if (RealtimeAllowed()) {
        args = {QStringLiteral("--fifo"), QStringLiteral("20"), program};
        program = QStringLiteral("chrt");
      }
      args << QStringList{
          QStringLiteral("--target"),   sink,
          QStringLiteral("-P"),         QStringLiteral("{ stream.capture.sink = true }"),
          QStringLiteral("--format"),   QStringLiteral("s16"),
          QStringLiteral("--rate"),     QStringLiteral("44100"),
          QStringLiteral("--channels"), QStringLiteral("2")};
      if (latencyMs_ > 0)
        args << QStringLiteral("--latency") << QStringLiteral("%1ms").arg(latencyMs_);
      args << file;
    } else {
      program = QStringLiteral("parec");
      args = {QStringLiteral("-d"),
              sink + QStringLiteral(".monitor"),
              QStringLiteral("--format=s16le"),
              QStringLiteral("--rate=44100"),
              QStringLiteral("--channels=2"),
              QStringLiteral("--raw")};
      if (latencyMs_ > 0) args << QStringLiteral("--latency-msec=%1").arg(latencyMs_);
      process_.setStandardOutputFile(file);
    }
    process_.setProcessEnvironment(server.Environment());
    process_.start(program, args);
    if (!process_.waitForStarted(30000)) return program + QStringLiteral(" did not start");
    const QDeadlineTimer deadline(60000);
    while (QFileInfo(file).size() < 88200) {  // half a second of samples
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
        return program + QStringLiteral(" recorded nothing");
      QTest::qWait(50);
    }
    return {};
  }

  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(30000)) process_.kill();
    process_.waitForFinished();
  }

  // The first channel's samples, as 16-bit mono.
  QByteArray Samples() const {
    QFile f(file_);
    QByteArray stereo = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    if (stereo.startsWith("RIFF")) stereo = WaveData(stereo);
    QByteArray mono;
    mono.reserve(stereo.size() / 2);
    for (qsizetype i = 0; i + 4 <= stereo.size(); i += 4) mono.append(stereo.constData() + i, 2);
    return mono;
  }

 private:
  // Whether a program started here may run at realtime priority.
  static bool RealtimeAllowed() {
    QProcess chrt;
    chrt.start(QStringLiteral("chrt"),
               {QStringLiteral("--fifo"), QStringLiteral("20"), QStringLiteral("true")});
    return chrt.waitForFinished(30000) && chrt.exitStatus() == QProcess::NormalExit &&
           chrt.exitCode() == 0;
  }

  // A WAVE file's samples: its data chunk, to the end of the file (a
  // recorder stopped early may not have written the chunk's size).
  static QByteArray WaveData(const QByteArray& wave) {
    for (qsizetype at = 12; at + 8 <= wave.size();) {
      quint32 size = 0;
      std::memcpy(&size, wave.constData() + at + 4, 4);
      if (wave.mid(at, 4) == "data") return wave.mid(at + 8);
      at += 8 + static_cast<qsizetype>(size) + (size & 1);
    }
    return {};
  }

  int latencyMs_;
  Client client_;
  QProcess process_;
  QString file_;
};

}  // namespace galop::test
