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
#include <optional>

namespace galop::test {

// The programs a real sound server needs, or what is missing and which
// Debian package brings it; empty when all are there.
inline QString MissingSoundPrograms() {
  const std::pair<const char*, const char*> needed[] = {
      {"pulseaudio", "pulseaudio"}, {"pactl", "pulseaudio-utils"}, {"parec", "pulseaudio-utils"}};
  QStringList missing;
  for (const auto& [program, package] : needed)
    if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
      missing << QStringLiteral("%1 (Debian package %2)").arg(program, package);
  return missing.join(QStringLiteral(", "));
}

// A PulseAudio server of the test's own, in a private runtime folder under
// `root`, with one null sink, the default, whose monitor can be recorded.
// No user session is needed. It can be killed and started again on the
// same folder, as a crashed server comes back.
class SoundServer {
 public:
  static constexpr const char* kSink = "galop_test";

  explicit SoundServer(const QString& root) : root_(root) {
    QDir(root_).mkpath(QStringLiteral("runtime"));
    QDir(root_).mkpath(QStringLiteral("home"));
    QFile::setPermissions(Runtime(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  ~SoundServer() { Kill(); }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // An empty string, or what went wrong.
  QString Start() {
    server_.setProcessEnvironment(Environment());
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.setStandardOutputFile(QDir(root_).filePath(QStringLiteral("server.log")),
                                  QIODevice::Append);
    server_.start(QStringLiteral("pulseaudio"),
                  {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                   QStringLiteral("-n"), QStringLiteral("--use-pid-file=no"),
                   QStringLiteral("--load=module-null-sink sink_name=%1").arg(kSink),
                   QStringLiteral("--load=module-native-protocol-unix")});
    if (!server_.waitForStarted(30000)) return QStringLiteral("pulseaudio did not start");
    const QDeadlineTimer deadline(60000);
    while (Control({QStringLiteral("info")}) != 0) {
      if (deadline.hasExpired() || server_.state() == QProcess::NotRunning)
        return QStringLiteral("pulseaudio took no connections (see %1)")
            .arg(QDir(root_).filePath(QStringLiteral("server.log")));
      QTest::qWait(100);
    }
    if (Control({QStringLiteral("set-default-sink"), QString::fromLatin1(kSink)}) != 0)
      return QStringLiteral("pulseaudio has no null sink");
    return {};
  }

  // Gone at once, as a crash.
  void Kill() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.kill();
    server_.waitForFinished(30000);
  }

  // What a client of this server runs with.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), Runtime() + QStringLiteral("/pulse"));
    env.insert(QStringLiteral("PULSE_SERVER"),
               QStringLiteral("unix:") + Runtime() + QStringLiteral("/pulse/native"));
    env.insert(QStringLiteral("HOME"), QDir(root_).filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(root_).filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(root_).filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("PULSE_SINK"));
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

  QString root_;
  QProcess server_;
};

// parec on the null sink's monitor, into a raw file of 16-bit mono samples
// at 44.1 kHz; `latencyMs` 0 leaves it at its default latency.
class Recorder {
 public:
  ~Recorder() { Stop(); }

  // An empty string, or what went wrong. Returns once samples arrive.
  QString Start(const SoundServer& server, const QString& file, int latencyMs) {
    file_ = file;
    QStringList args{QStringLiteral("-d"),
                     QString::fromLatin1(SoundServer::kSink) + ".monitor",
                     QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=44100"),
                     QStringLiteral("--channels=1"),
                     QStringLiteral("--raw")};
    if (latencyMs > 0) args << QStringLiteral("--latency-msec=%1").arg(latencyMs);
    parec_.setProcessEnvironment(server.Environment());
    parec_.setStandardOutputFile(file);
    parec_.start(QStringLiteral("parec"), args);
    if (!parec_.waitForStarted(30000)) return QStringLiteral("parec did not start");
    const QDeadlineTimer deadline(60000);
    while (QFileInfo(file).size() < 44100) {  // half a second of samples
      if (deadline.hasExpired() || parec_.state() == QProcess::NotRunning)
        return QStringLiteral("parec recorded nothing");
      QTest::qWait(50);
    }
    return {};
  }

  void Stop() {
    if (parec_.state() == QProcess::NotRunning) return;
    parec_.terminate();
    if (!parec_.waitForFinished(30000)) parec_.kill();
    parec_.waitForFinished();
  }

  QByteArray Samples() const {
    QFile f(file_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private:
  QProcess parec_;
  QString file_;
};

}  // namespace galop::test
