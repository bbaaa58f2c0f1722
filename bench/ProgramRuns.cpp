// SPDX-License-Identifier: MIT
#include "ProgramRuns.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Stats.h"

namespace galop::bench {

namespace {

// CPU seconds of every thread of `pid` so far (utime + stime).
double CpuSeconds(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray text = stat.readAll();
  // Fields after the command name, which is in parentheses and may hold spaces.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Milliseconds on the monotonic clock the game's "windows gone" line uses.
qint64 MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double PeakRssKb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
  return 0;
}

// The driven program, started in an empty working folder, played by its driver.
class Run {
 public:
  Run(const QString& program, int races, int tickMs, const QString& end = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!end.isEmpty()) env.insert(QStringLiteral("GALOP_AUTOPLAY_END"), end);
    env.insert(QStringLiteral("GALOP_AUTOPLAY"), QString::number(races));
    // A history and settings of the benchmark's own, the player's left
    // alone: the first game that settles a race makes the history, and the
    // later ones find it there, as a returning player's game does.
    static const QTemporaryDir home;
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // A returning player has seen the first start's tip.
    QSettings(home.filePath(QStringLiteral("config/galop/windows.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("hints/firstStartShown"), true);
    if (tickMs > 0) env.insert(QStringLiteral("GALOP_AUTOPLAY_TICK_MS"), QString::number(tickMs));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(folder_.path());
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    clock_.start();
    process_.start(program, {});
    if (!process_.waitForStarted(10000))
      throw std::runtime_error("cannot start " + program.toStdString());
  }
  ~Run() {
    process_.kill();
    process_.waitForFinished(10000);
  }

  // Waits for the line; the milliseconds since the start.
  double WaitFor(const QByteArray& line, int timeoutMs = 120000) {
    return WaitForLine(line, timeoutMs).second;
  }

  // Waits for the line; the line and the milliseconds since the start.
  std::pair<QByteArray, double> WaitForLine(const QByteArray& line, int timeoutMs = 120000) {
    while (clock_.elapsed() < timeoutMs) {
      while (process_.canReadLine()) {
        const QByteArray read = process_.readLine().trimmed();
        if (read.startsWith(line)) return {read, static_cast<double>(clock_.nsecsElapsed()) / 1e6};
      }
      if (!process_.waitForReadyRead(1000) && process_.state() != QProcess::Running) break;
    }
    throw std::runtime_error("no \"" + line.toStdString() + "\" from the program");
  }

  // Waits for the process to end; false if it has not within the time.
  bool WaitForEnd(int timeoutMs) { return process_.waitForFinished(timeoutMs); }

  qint64 Pid() const { return process_.processId(); }
  double WallS() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e9; }

 private:
  QTemporaryDir folder_;
  QProcess process_;
  QElapsedTimer clock_;
};

}  // namespace

Startups MeasureStartupMs(const QString& program, const QString& floor, int runs) {
  const auto startup = [](const QString& which) {
    Run run(which, 0, 0);
    return run.WaitFor("panel shown");
  };
  startup(program);  // caches of the first start
  startup(floor);
  std::vector<double> programTimes;
  std::vector<double> floorTimes;
  for (int i = 0; i < runs; ++i) {
    programTimes.push_back(startup(program));
    floorTimes.push_back(startup(floor));
  }
  return {Median(programTimes), Median(floorTimes)};
}

double MeasurePeakRssKb(const QString& program, int races) {
  if (races == 0) {
    Run run(program, 0, 0);
    run.WaitFor("panel shown");
    QThread::msleep(500);
    return PeakRssKb(run.Pid());
  }
  // One race more than measured, so the program is still there to be read
  // while that race's fanfare plays.
  Run run(program, races + 1, 1);
  run.WaitFor(QByteArray("card ") + QByteArray::number(races + 1) + " shown");
  return PeakRssKb(run.Pid());
}

double MeasurePeakRssKbAfter(const QString& program, const QByteArray& line) {
  Run run(program, 0, 0);
  run.WaitFor(line);
  QThread::msleep(500);
  return PeakRssKb(run.Pid());
}

double MeasureRaceCpuShare(const QString& program) {
  Run run(program, 1, 0);
  run.WaitFor("race 1 started", 60000);
  const double cpu0 = CpuSeconds(run.Pid());
  const double wall0 = run.WallS();
  run.WaitFor("race 1 settled", 60000);
  return (CpuSeconds(run.Pid()) - cpu0) / (run.WallS() - wall0);
}

void MeasurePanelCpu(const QString& program, int settleS, int idleS, double& burstCpuS,
                     double& idleShare) {
  Run run(program, 0, 0);
  run.WaitFor("panel shown");
  QThread::sleep(static_cast<unsigned long>(settleS));
  burstCpuS = CpuSeconds(run.Pid());
  const double wall0 = run.WallS();
  QThread::sleep(static_cast<unsigned long>(idleS));
  idleShare = (CpuSeconds(run.Pid()) - burstCpuS) / (run.WallS() - wall0);
}

ExitFigure MeasureSlowestExit(const QString& program) {
  ExitFigure slowest;
  for (const char* way : {"quit-at-draw", "quit-later", "close-panel", "close-at-fanfare",
                          "close-mid-race", "close-at-result"}) {
    Run run(program, 1, 5, QString::fromLatin1(way));
    // "windows gone at T ms, ...", T on the monotonic clock both processes share.
    const QByteArray line = run.WaitForLine("windows gone at").first;
    const double gone = line.mid(16).split(' ').value(0).toDouble();
    if (!run.WaitForEnd(30000)) throw std::runtime_error(std::string("no exit after ") + way);
    const double ms = static_cast<double>(MonotonicMs()) - gone;
    if (ms >= slowest.ms) slowest = {ms, QString::fromLatin1(way)};
  }
  return slowest;
}

}  // namespace galop::bench
