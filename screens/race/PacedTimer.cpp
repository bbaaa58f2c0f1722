// SPDX-License-Identifier: MIT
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
  pace_.reset();
  if (interval_ == 0 || held_) return;
  clock_.start();
  pace_.emplace(interval_, clock_.elapsed());
  Arm();
}

void PacedTimer::Arm() {
  timer_.start(static_cast<int>(pace_->WaitFrom(clock_.elapsed())));
}

void PacedTimer::OnTimeout() {
  const unsigned generation = generation_;
  pace_->Started(clock_.elapsed());
  emit fired();
  // The handler may have stopped or restarted the timer; then it is armed already.
  if (generation == generation_ && interval_ > 0 && !held_) Arm();
}

}  // namespace galop
