// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include "Pace.h"
#include "PanelFont.h"
#include "ProgramRuns.h"
#include "StatisticsOpen.h"
#include "Stats.h"
#include "TickCost.h"
#include "TrueOddsSpeed.h"

// galop-bench: the game's speed and memory, each figure against a floor
// measured in the same run, so the table holds on a busy machine too.
// Run it through scripts/bench.sh. The in-process parts run in child
// processes of this program ("tick", "pace"), one per pixel ratio.
// `galop-bench startup` gives only the startup and memory rows, and
// `galop-bench odds` only the true odds'.

namespace {

int RunTickCost(int argc, char* argv[]) {
  QApplication app(argc, argv);
  galop::InstallPanelFontSubstitutes();
  const auto cost = galop::bench::MeasureTickCost(3);
  std::printf("tick %.6f %.6f %.0f\n", cost.tickMs, cost.memcpyMs, cost.bytes);
  return 0;
}

int RunStatistics(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const auto open = galop::bench::MeasureStatisticsOpen(100000, 3);
  std::printf("statistics %.3f %.3f\n", open.wallMs, open.cpuMs);
  return 0;
}

int RunPace(int argc, char* argv[]) {
  QApplication app(argc, argv);
  galop::InstallPanelFontSubstitutes();
  const auto pace = galop::bench::MeasurePace();
  std::printf("pace %d %.3f %.3f %.3f %.3f %.3f %.3f\n", pace.ticks, pace.totalMs, pace.expectedMs,
              pace.p50DeviationMs, pace.p99DeviationMs, pace.maxDeviationMs,
              pace.bareP99DeviationMs);
  return 0;
}

// This program again in `mode`, its one line of figures.
QList<double> Child(const QString& mode, const QString& scale = {}) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (!scale.isEmpty()) env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {mode});
  child.waitForFinished(300000);
  const QStringList words = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
  QList<double> figures;
  if (words.value(0) != mode) return figures;
  for (qsizetype i = 1; i < words.size(); ++i) figures << words[i].toDouble();
  return figures;
}

void Row(const char* measure, const QString& figure, const QString& floor, double ratio,
         const char* ratioUnit, const char* target, bool met) {
  std::printf("%-42s %-15s %-26s %8.2f%-2s %-10s %s\n", measure, qPrintable(figure),
              qPrintable(floor), ratio, ratioUnit, target, met ? "met" : "MISSED");
}

QString Ms(double ms) {
  return QStringLiteral("%1 ms").arg(ms, 0, 'f', ms < 1 ? 3 : 1);
}

// One card's true odds computed exactly, against the sampling engine's
// races to ±0.1 point for the same card in the same run.
void RowsOfTrueOdds(const QString& sim) {
  const galop::bench::TrueOddsSpeed odds = galop::bench::MeasureTrueOddsSpeed(sim, 5);
  const double exact = odds.exactMs / odds.sampledMs;
  Row("true odds of a card, exact (median 5)", Ms(odds.exactMs),
      QStringLiteral("%1 races %2").arg(odds.sampledRaces).arg(Ms(odds.sampledMs)), exact, "x",
      "<= 0.1x", exact <= 0.1);
  Row("  the same on one core", Ms(odds.exactOneCoreMs), QStringLiteral("sampled, all cores"),
      odds.exactOneCoreMs / odds.sampledMs, "x", "", true);
  Row("  a program's first card, tables incl.", Ms(odds.firstExactMs),
      QStringLiteral("sampled, all cores"), odds.firstExactMs / odds.sampledMs, "x", "", true);
  const double perCore = odds.lanesPerCore / odds.scalarPerCore;
  Row("  sampling: races per second per core",
      QStringLiteral("%1 M").arg(odds.lanesPerCore / 1e6, 0, 'f', 2),
      QStringLiteral("scalar %1 M").arg(odds.scalarPerCore / 1e6, 0, 'f', 2), perCore, "x", ">= 8x",
      perCore >= 8.0);
  Row("  galop-sim --card, process start incl.", Ms(odds.simExactMs),
      QStringLiteral("--races %1: %2").arg(odds.sampledRaces).arg(Ms(odds.simSampledMs)),
      odds.simExactMs / odds.simSampledMs, "x", "", true);
}

// Startup and peak memory of the game against the bare window's, and
// against the bare window playing the game's sounds.
void RowsOfStartupAndMemory(const QString& game, const QString& bare, const QString& bareSound) {
  const galop::bench::Startups start = galop::bench::MeasureStartupMs(game, bare, 15);
  const double gameStart = start.programMs;
  const double bareStart = start.floorMs;
  Row("startup to the panel (median of 15)", Ms(gameStart),
      QStringLiteral("bare label %1").arg(Ms(bareStart)), gameStart / bareStart, "x", "<= 1.5x",
      gameStart / bareStart <= 1.5);

  const double gameRss = galop::bench::MeasurePeakRssKb(game, 20);
  const double bareRss = galop::bench::MeasurePeakRssKb(bare, 0);
  const QString gameMb = QStringLiteral("%1 MB").arg(gameRss / 1024, 0, 'f', 1);
  Row("peak RSS after 20 races", gameMb,
      QStringLiteral("bare label %1 MB").arg(bareRss / 1024, 0, 'f', 1), gameRss / bareRss, "x",
      "<= 1.5x", gameRss / bareRss <= 1.5);
  // The fairer floor: the label window playing the two sounds through the
  // audio stream the game plays them through.
  const double soundRss = galop::bench::MeasurePeakRssKbAfter(bareSound, "sounds played");
  Row("  against a floor that plays the sounds", gameMb,
      QStringLiteral("label + sounds %1 MB").arg(soundRss / 1024, 0, 'f', 1), gameRss / soundRss,
      "x", "<= 1.3x", gameRss / soundRss <= 1.3);
}

int RunAll(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QString game = QStringLiteral(GALOP_PROGRAM);
  const QString bare = QStringLiteral(GALOP_BARE_PROGRAM);
  const QString bareSound = QStringLiteral(GALOP_BARE_SOUND_PROGRAM);
  std::printf("%-42s %-15s %-26s %10s %-10s %s\n", "measure", "figure", "floor", "ratio", "target",
              "");

  for (const char* scale : {"1", "2"}) {
    const QList<double> tick = Child(QStringLiteral("tick"), QString::fromLatin1(scale));
    if (tick.size() != 3) throw std::runtime_error("tick cost: no figures");
    const double ratio = tick[0] / tick[1];
    const QString measure = QStringLiteral("tick cost, dpr %1 (median)").arg(scale);
    Row(qPrintable(measure), Ms(tick[0]),
        QStringLiteral("memcpy %1 of %2 kB").arg(Ms(tick[1])).arg(tick[2] / 1024, 0, 'f', 0), ratio,
        "x", "<= 3x", ratio <= 3.0);
  }

  // The p99 of one race is its second-worst interval, so a single race says
  // more about the moment than the game: each figure is the median of three
  // races, each in its own process with its own bare timer beside it.
  constexpr int kPaceRaces = 3;
  std::vector<QList<double>> races;
  for (int race = 0; race < kPaceRaces; ++race) {
    races.push_back(Child(QStringLiteral("pace")));
    if (races.back().size() != 7 || races.back()[0] != 199)
      throw std::runtime_error("pace: not 199 ticks");
  }
  QList<double> pace;
  for (qsizetype figure = 0; figure < races.front().size(); ++figure) {
    std::vector<double> values;
    for (const QList<double>& race : races) values.push_back(race[figure]);
    pace << galop::bench::Median(values);
  }
  const double drift = (pace[1] / pace[2] - 1) * 100;
  Row("pace, 199 ticks total", Ms(pace[1]), QStringLiteral("199 x 90 = %1").arg(Ms(pace[2])), drift,
      "%", "within 0.5%", std::abs(drift) <= 0.5);
  Row("pace, |interval - 90 ms| p50", Ms(pace[3]), QStringLiteral("90 ms"), pace[3] / 90 * 100, "%",
      "", true);
  // Against the machine's own jitter: a bare precise 90 ms timer beside the race.
  const double paceRatio = pace[4] / std::max(pace[6], 0.001);
  Row("pace, |interval - 90 ms| p99 (median of 3)", Ms(pace[4]),
      QStringLiteral("bare 90 ms timer %1").arg(Ms(pace[6])), paceRatio, "x", "<= 1.2x",
      paceRatio <= 1.2);

  RowsOfStartupAndMemory(game, bare, bareSound);

  const double raceCpu = galop::bench::MeasureRaceCpuShare(game);
  Row("CPU over a real-pace race", QStringLiteral("%1 s/s").arg(raceCpu, 0, 'f', 4),
      QStringLiteral("wall time, one core"), raceCpu * 100, "%", "< 2%", raceCpu < 0.02);

  const QList<double> statistics = Child(QStringLiteral("statistics"));
  if (statistics.size() != 2) throw std::runtime_error("statistics: no figures");
  Row("statistics window, 100,000 races", Ms(statistics[0]), QStringLiteral("200 ms"),
      statistics[0] / 200 * 100, "%", "<= 200 ms", statistics[0] <= 200.0);
  Row("  its CPU time", Ms(statistics[1]), QStringLiteral("200 ms"), statistics[1] / 200 * 100, "%",
      "", true);

  double burst = 0;
  double idle = 0;
  galop::bench::MeasurePanelCpu(game, 5, 10, burst, idle);
  Row("CPU idle on the panel (10 s)", QStringLiteral("%1 s/s").arg(idle, 0, 'f', 4),
      QStringLiteral("wall time, one core"), idle * 100, "%", "about 0", idle < 0.005);
  const galop::bench::ExitFigure exit = galop::bench::MeasureSlowestExit(game);
  Row("exit after the windows go (slowest)", Ms(exit.ms), QStringLiteral("way: ") + exit.way,
      exit.ms / 300 * 100, "%", "<= 300 ms", exit.ms <= 300);

#ifdef GALOP_SIM_PROGRAM
  RowsOfTrueOdds(QStringLiteral(GALOP_SIM_PROGRAM));
#endif

  std::printf("(CPU from start to 5 s on the panel, the first card's true odds included: %.2f s)\n",
              burst);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    if (argc > 1 && std::strcmp(argv[1], "tick") == 0) return RunTickCost(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "pace") == 0) return RunPace(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "statistics") == 0) return RunStatistics(argc, argv);
#ifdef GALOP_SIM_PROGRAM
    // Only the true odds' rows: galop-bench odds.
    if (argc > 1 && std::strcmp(argv[1], "odds") == 0) {
      QCoreApplication app(argc, argv);
      RowsOfTrueOdds(QStringLiteral(GALOP_SIM_PROGRAM));
      return 0;
    }
#endif
    // Only the startup and memory rows: galop-bench startup.
    if (argc > 1 && std::strcmp(argv[1], "startup") == 0) {
      QCoreApplication app(argc, argv);
      RowsOfStartupAndMemory(QStringLiteral(GALOP_PROGRAM), QStringLiteral(GALOP_BARE_PROGRAM),
                             QStringLiteral(GALOP_BARE_SOUND_PROGRAM));
      return 0;
    }
    return RunAll(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "galop-bench: %s\n", e.what());
    return 1;
  }
}
