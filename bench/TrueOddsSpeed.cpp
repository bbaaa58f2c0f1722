#include "TrueOddsSpeed.h"

#include <QElapsedTimer>
#include <QProcess>
#include <stdexcept>
#include <vector>

#include "Replay.h"
#include "Stats.h"
#include "TrueOdds.h"

namespace galop::bench {

namespace {

constexpr std::uint32_t kCardSeed = 12345;
// A bet with a hit rate of one half needs this many independent races for
// ±0.1 point at 99 %: what the scalar evaluator has to run for the precision.
constexpr std::uint64_t kRacesForPrecision = 1'660'000;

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

TrueOddsSpeed MeasureTrueOddsSpeed(const QString& simProgram, int runs) {
  const RaceCardOdds card = Card();
  TrueOddsSpeed speed;
  speed.cardMs = MedianMs(runs, [&] {
    const TrueOdds odds = SimulateTrueOdds(card, {});
    speed.cardRaces = odds.races;
    speed.cardHalfWidth = odds.worstHalfWidth99;
  });
  speed.lanesPerCore = RacesPerSecondOnOneCore(card, TrueOddsEngine::kVector, 1'000'000);
  speed.scalarPerCore = RacesPerSecondOnOneCore(card, TrueOddsEngine::kScalar, 150'000);

  speed.simMs = MedianMs(runs, [&] {
    QProcess sim;
    sim.start(simProgram, {QStringLiteral("--card"), QString::number(kCardSeed)});
    if (!sim.waitForFinished(120000) || sim.exitCode() != 0)
      throw std::runtime_error("galop-sim --card failed");
  });
  speed.scalarPrecisionMs = MedianMs(1, [&] {
    SimulateTrueOdds(card, {kRacesForPrecision, 7, 0, 0.0, TrueOddsEngine::kScalar});
  });
  return speed;
}

}  // namespace galop::bench
