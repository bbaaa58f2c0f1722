#include "Pace.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cmath>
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
  game.Panel().Command2()->click();
  const Clock::time_point clockStart = Clock::now();  // the race clock starts with the click
  const std::size_t boostDraws = rnd.times.size();
  QEventLoop settle;
  QObject::connect(game.Race(), &RaceScreen::raceSettled, &settle, &QEventLoop::quit,
                   Qt::QueuedConnection);
  settle.exec();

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
  std::vector<double> deviations;
  Clock::time_point previous = clockStart;
  for (const auto& tick : ticks) {
    deviations.push_back(std::abs(Ms(tick - previous) - kTickMs));
    previous = tick;
  }
  pace.p50DeviationMs = Percentile(deviations, 0.50);
  pace.p99DeviationMs = Percentile(deviations, 0.99);
  pace.maxDeviationMs = Percentile(deviations, 1.0);
  return pace;
}

}  // namespace galop::bench
