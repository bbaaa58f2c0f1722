// SPDX-License-Identifier: MIT
#include "Pace.h"

#include <QEventLoop>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "BettingPanel.h"
#include "Game.h"
#include "RaceScreen.h"
#include "RandomSource.h"
#include "SilentSound.h"
#include "Stats.h"

namespace galop::bench {

namespace {

using Clock = std::chrono::steady_clock;

// The game's random source, noting when each number is drawn, which tells
// when the ticks ran.
class TimedRandom final : public RandomSource {
 public:
  float Rnd() override {
    times.push_back(Clock::now());
    return inner_.Rnd();
  }
  void Reseed() override { inner_.Reseed(); }

  std::vector<Clock::time_point> times;

 private:
  StdRandomSource inner_{2u};
};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// |interval - 90 ms| of each tick, the first counted from `start`.
std::vector<double> Deviations(Clock::time_point start,
                               const std::vector<Clock::time_point>& ticks) {
  std::vector<double> deviations;
  Clock::time_point previous = start;
  for (const auto& tick : ticks) {
    deviations.push_back(std::abs(Ms(tick - previous) - kTickMs));
    previous = tick;
  }
  return deviations;
}

// A bare precise Qt timer firing every 90 ms for as many ticks as a race.
// Run on its own thread beside the race, it meets the same moments of the
// machine's jitter (late wake-ups of a shared virtual core come and go within
// seconds) without waiting on the game's thread.
std::vector<double> BareTimerDeviations() {
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  std::vector<Clock::time_point> ticks;
  QEventLoop loop;
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    ticks.push_back(Clock::now());
    if (ticks.size() == static_cast<std::size_t>(kEndTick)) loop.quit();
  });
  const Clock::time_point start = Clock::now();
  timer.start(kTickMs);
  loop.exec();
  return Deviations(start, ticks);
}

}  // namespace

Pace MeasurePace() {
  TimedRandom rnd;
  SilentSound sound;
  Game game(rnd, sound);
  game.Start();
  // The first card's true odds are worked out in the background first.
  QEventLoop wait;
  QTimer::singleShot(4000, &wait, &QEventLoop::quit);
  wait.exec();

  rnd.times.clear();
  std::vector<double> bare;
  std::unique_ptr<QThread> bareTimer(QThread::create([&bare] { bare = BareTimerDeviations(); }));
  bareTimer->start();
  game.Panel().StartButton()->click();
  const Clock::time_point clockStart = Clock::now();  // the race clock starts with the click
  const std::size_t boostDraws = rnd.times.size();
  QEventLoop settle;
  QObject::connect(game.Race(), &RaceScreen::raceSettled, &settle, &QEventLoop::quit,
                   Qt::QueuedConnection);
  settle.exec();
  bareTimer->wait();

  // Each tick draws seven numbers, one per horse: the first of them marks
  // when the tick ran.
  std::vector<Clock::time_point> ticks;
  for (std::size_t i = boostDraws; i < rnd.times.size(); i += kHorses)
    ticks.push_back(rnd.times[i]);

  Pace pace;
  pace.expectedMs = kEndTick * kTickMs;
  if (ticks.empty()) return pace;
  pace.ticks = static_cast<int>(ticks.size());
  pace.totalMs = Ms(ticks.back() - clockStart);
  std::vector<double> deviations = Deviations(clockStart, ticks);
  pace.p50DeviationMs = Percentile(deviations, 0.50);
  pace.p99DeviationMs = Percentile(deviations, 0.99);
  pace.maxDeviationMs = Percentile(deviations, 1.0);
  pace.bareP99DeviationMs = Percentile(bare, 0.99);
  return pace;
}

}  // namespace galop::bench
