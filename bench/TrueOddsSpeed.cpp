// SPDX-License-Identifier: MIT
#include "TrueOddsSpeed.h"

#include <QElapsedTimer>
#include <QProcess>
#include <stdexcept>
#include <vector>

#include "ExactOdds.h"
#include "Replay.h"
#include "Stats.h"
#include "TrueOdds.h"

namespace galop::bench {

namespace {

constexpr std::uint32_t kCardSeed = 12345;

RaceCardOdds Card() {
  ReplayRandom rnd(kCardSeed);
  return CardOf(ReplayCard(rnd, 1, {}, 0));
}

template <class Work>
double MedianMs(int runs, Work work) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  return Median(times);
}

double RacesPerSecondOnOneCore(const RaceCardOdds& card, TrueOddsEngine engine,
                               std::uint64_t races) {
  TrueOddsSettings settings{races, 7, 1, 0.0, engine};
  const double ms = MedianMs(3, [&] { SimulateTrueOdds(card, settings); });
  return static_cast<double>(races) / (ms / 1000.0);
}

}  // namespace

double SimMs(const QString& simProgram, const QStringList& arguments, int runs) {
  return MedianMs(runs, [&] {
    QProcess sim;
    sim.start(simProgram, arguments);
    if (!sim.waitForFinished(120000) || sim.exitCode() != 0)
      throw std::runtime_error("galop-sim --card failed");
  });
}

TrueOddsSpeed MeasureTrueOddsSpeed(const QString& simProgram, int runs) {
  const RaceCardOdds card = Card();
  TrueOddsSpeed speed;
  // First, while this program has computed no card yet.
  speed.firstExactMs = MedianMs(1, [&] { ExactTrueOdds(card); });
  speed.exactMs = MedianMs(runs, [&] { ExactTrueOdds(card); });
  speed.exactOneCoreMs = MedianMs(runs, [&] { ExactTrueOdds(card, 1); });
  speed.sampledMs = MedianMs(runs, [&] { speed.sampledRaces = SimulateTrueOdds(card, {}).races; });
  speed.lanesPerCore = RacesPerSecondOnOneCore(card, TrueOddsEngine::kVector, 1'000'000);
  speed.scalarPerCore = RacesPerSecondOnOneCore(card, TrueOddsEngine::kScalar, 150'000);

  const QString seed = QString::number(kCardSeed);
  speed.simExactMs = SimMs(simProgram, {QStringLiteral("--card"), seed}, runs);
  speed.simSampledMs = SimMs(simProgram,
                             {QStringLiteral("--card"), seed, QStringLiteral("--races"),
                              QString::number(speed.sampledRaces)},
                             runs);
  return speed;
}

}  // namespace galop::bench
