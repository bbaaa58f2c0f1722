#include "PacedTimer.h"

#include <algorithm>

namespace galop {

PacedTimer::PacedTimer(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &PacedTimer::OnTimeout);
}

void PacedTimer::SetInterval(int ms) {
  const int interval = std::max(0, ms);
  if (interval == interval_ && (interval == 0 || IsRunning() || held_)) return;
  interval_ = interval;
  Restart();
}

void PacedTimer::SetHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  Restart();
}

void PacedTimer::Restart() {
  ++generation_;
  timer_.stop();
  if (interval_ == 0 || held_) return;
  clock_.start();
  nextDeadline_ = interval_;
  Arm();
}

void PacedTimer::Arm() {
  qint64 remaining = nextDeadline_ - clock_.elapsed();
  // More than a whole interval late (the machine stalled): fire now and keep
  // the pace from here instead of catching up with a burst of firings.
  if (remaining < -interval_) {
    nextDeadline_ = clock_.elapsed();
    remaining = 0;
  }
  timer_.start(static_cast<int>(std::max<qint64>(0, remaining)));
}

void PacedTimer::OnTimeout() {
  const unsigned generation = generation_;
  nextDeadline_ += interval_;
  emit fired();
  // The handler may have stopped or restarted the timer; then it is armed already.
  if (generation == generation_ && interval_ > 0 && !held_) Arm();
}

}  // namespace galop
